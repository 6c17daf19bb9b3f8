/*
 * Draws images with effect materials and checks single pixels of the captured frame: gray, a ramp
 * transition and stencil masking. In these tests a material is changed after it was given to an
 * image, and the next Frame must show the new values. The last test needs no presentation: it
 * checks texture pixels through PNG and JPEG encoding and the refusal of bad input.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Renderers.h"

using namespace engine;
using quillet::test::PresentationTest;

class MaterialEffects : public PresentationTest {};

TEST_F(MaterialEffects, GrayDesaturatesAndRampRevealsByBlend) {
  auto tex = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Color(1, 0, 0, 1));
  tex->Apply();
  auto gray = MakeImage("gray", canvas->transform(), {150, 150}, {100, 100}, Color::White());
  gray->SetSprite(Sprite::Create(tex));
  gray->SetMaterial(Material::Create("UI/Gray"));
  // With no sprite the red comes from the image's own colour, which must turn gray just as texels
  // do.
  auto plainRed = MakeImage("red", canvas->transform(), {300, 150}, {100, 100}, Color(1, 0, 0, 1));
  plainRed->SetMaterial(Material::Create("UI/Gray"));

  // Ramp: left half 0.2, right half 0.8. A blend of 0.5 shows only the left half.
  auto ramp = Texture::Create(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ramp->SetPixel(x, y, x < 16 ? Color(0.2f, 0.2f, 0.2f) : Color(0.8f, 0.8f, 0.8f));
  auto mat = Material::Create("UI/RampTransition");
  mat->SetTexture("_Ramp", ramp);
  mat->SetFloat("_Blend", 0);
  // Spans x 184 to 584, so the ramp changes at 384: the samples at 250 and 520 fall on the 0.2 and
  // 0.8 halves.
  auto sweep = MakeImage("sweep", canvas->transform(), {384, 500}, {400, 200}, Color(0, 0, 1, 1));
  sweep->SetMaterial(mat);
  Frame();
  auto shot = CaptureFrame();
  const float l = 0.299f;  // luminance of pure red
  ExpectColor(shot, 150, 150, Color(l, l, l), "gray sprite");
  ExpectColor(shot, 300, 150, Color(l, l, l), "gray colour");
  ExpectColor(shot, 250, 500, Color::Black(), "ramp at 0 shows nothing");
  mat->SetFloat("_Blend", 0.5f);
  Frame();
  shot = CaptureFrame();
  ExpectColor(shot, 250, 500, Color(0, 0, 1), "ramp below blend");
  ExpectColor(shot, 520, 500, Color::Black(), "ramp above blend");
  // Above the ramp's highest value, 0.8, so both halves are shown.
  mat->SetFloat("_Blend", 1.1f);
  Frame();
  shot = CaptureFrame();
  ExpectColor(shot, 520, 500, Color(0, 0, 1), "fully entered");
}

TEST_F(MaterialEffects, StencilItemsDrawOnlyInsideTheMaskWithTheirId) {
  // The mask quad: a mesh renderer under the canvas with the stencil-writing material.
  auto maskHost = MakeImage("mask", canvas->transform(), {384, 400}, {200, 200}, Color(0, 0, 0, 0));
  auto quad = GameObject::Create("_Mask3D", maskHost->transform());
  quad->transform()->SetLocalScale({200, 200, 0});
  auto mr = quad->AddComponent<MeshRenderer>();
  mr->SetSharedMaterial(Material::Create("UI/StencilMask"));
  mr->material()->SetInt("_ID", 1);
  // The item spans x 134 to 634 and the mask's host 284 to 484: x 200 is in the item but outside
  // the mask, x 384 is in both.
  auto item = MakeImage("item", canvas->transform(), {384, 400}, {500, 100}, Color(0, 1, 0, 1));
  auto itemMat = Material::Create("UI/Default");
  item->SetMaterial(itemMat);
  Frame();
  auto shot = CaptureFrame();
  // Before _StencilComp is set the mask has no effect, which proves the item does reach x 200.
  ExpectColor(shot, 200, 400, Color(0, 1, 0), "always: unclipped");
  itemMat->SetInt("_StencilComp", kStencilCompEqual);
  itemMat->SetInt("_ID", 1);
  Frame();
  shot = CaptureFrame();
  ExpectColor(shot, 384, 400, Color(0, 1, 0), "equal: inside the mask");
  ExpectColor(shot, 200, 400, Color::Black(), "equal: outside the mask");
  itemMat->SetInt("_ID", 2);  // no mask wrote id 2
  Frame();
  shot = CaptureFrame();
  ExpectColor(shot, 384, 400, Color::Black(), "other id: nothing passes");
}

TEST(TextureIo, PixelsRoundTripThroughPngAndJpegAndBadBytesAreRejected) {
  auto t = Texture::Create(8, 4);
  t->SetPixel(0, 0, Color(1, 0, 0, 1));
  // Alpha 0.5 falls between two 8-bit steps (127.5 of 255), so it is compared with a tolerance
  // after the round trip.
  t->SetPixel(7, 3, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->AlphaAtTopLeft(0, 3), 255);  // bottom-left is the last row from the top
  auto png = t->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  auto back = Texture::Decode(png.data(), png.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 8);
  EXPECT_EQ(back->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_NEAR(back->GetPixel(7, 3).a, 0.5f, 0.01f);
  auto jpg = t->EncodeToJPG(90);
  ASSERT_GT(jpg.size(), 2u);
  // JPEG is lossy, so only its two start bytes are checked, not the colours.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  std::string err;
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(Texture::Decode(junk, sizeof junk, &err));
  EXPECT_FALSE(err.empty());
  // A failed load must leave the texture as it was, not half replaced.
  EXPECT_FALSE(t->LoadImage(junk, sizeof junk, &err));
  EXPECT_EQ(t->width(), 8);  // unchanged
  // The count must fit the size: 8 x 4 needs 32 colours, and the 2 x 2 texture below needs 16
  // bytes.
  EXPECT_FALSE(t->SetPixels(std::vector<Color>(3)));
  EXPECT_FALSE(Texture::FromPixels(2, 2, std::vector<uint8_t>(3)));
}

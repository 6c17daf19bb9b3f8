#include "framework/res/http/Orv_HttpOpData.h"

namespace Orv_Runtime {

std::shared_ptr<Orv_Pool<Orv_HttpOpData>> Orv_HttpOpData::pool() {
  // Made on first use rather than at static initialisation, so it never depends on the
  // order in which translation units start up.
  static const auto s_Pool = std::make_shared<Orv_Pool<Orv_HttpOpData>>();
  return s_Pool;
}

std::shared_ptr<Orv_HttpOpData> Orv_HttpOpData::Get(engine::WebRequest _request, bool isLocal) {
  auto data = pool()->Get();
  data->Init(std::move(_request), isLocal);
  return data;
}

void Orv_HttpOpData::Init(engine::WebRequest _request, bool isLocal) {
  request = std::move(_request);
  IsLocal = isLocal;
  m_Texture.reset();
  asyncOperation = IsLocal ? engine::Web::ReadImageFile(request.m_Url) : engine::Web::Send(request);
}

engine::TexturePtr Orv_HttpOpData::texture() {
  if (!m_Texture && isSuccess()) {
    auto response = asyncOperation.Response();
    if (response->m_Image) m_Texture = engine::Texture::FromSurface(response->m_Image.get());
  }
  return m_Texture;
}

std::optional<std::string> Orv_HttpOpData::text() const {
  if (!isSuccess()) return std::nullopt;
  return asyncOperation.Response()->m_Body;
}

std::string Orv_HttpOpData::errorMsg() const {
  auto response = asyncOperation.Response();
  return response ? response->m_Error : "";
}

bool Orv_HttpOpData::isSuccess() const {
  auto response = asyncOperation.Response();
  return response && response->IsSuccess();
}

void Orv_HttpOpData::Clear() {
  IsLocal = false;
  Dispose();
}

void Orv_HttpOpData::Dispose() {
  // A request still running is stopped: nobody will read its answer.
  if (asyncOperation.Valid() && !asyncOperation.IsDone()) asyncOperation.Abort();
  asyncOperation = {};
  request = {};
  m_Texture.reset();
}

}  // namespace Orv_Runtime

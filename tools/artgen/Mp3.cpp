#include <lame/lame.h>

#include <stdexcept>
#include <vector>

#include "tools/artgen/FileOut.h"
#include "tools/artgen/Sound.h"

namespace artgen {

void SaveMp3(const Track& track, const std::string& path, int kbps, uint64_t ditherSeed) {
  std::vector<int16_t> pcm = ToPcm16(track, ditherSeed);
  lame_global_flags* gf = lame_init();
  if (!gf) {
    throw std::runtime_error("cannot start the MP3 encoder for " + path);
  }
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 2);
  // No ID3 tag (it would carry nothing useful); the Info frame carries the
  // encoder delay and padding so players can loop the music without a gap.
  lame_set_write_id3tag_automatic(gf, 0);
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("MP3 encoder rejected the settings for " + path);
  }
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("MP3 encoding failed for " + path);
  }
  int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  if (m < 0) {
    lame_close(gf);
    throw std::runtime_error("MP3 encoding failed for " + path);
  }
  out.resize(static_cast<size_t>(n + m));
  // The encoder reserved the first frame for the Info tag; fill it in now.
  std::vector<unsigned char> tag(4096);
  size_t tagLen = lame_get_lametag_frame(gf, tag.data(), tag.size());
  lame_close(gf);
  if (tagLen == 0 || tagLen > out.size()) {
    throw std::runtime_error("MP3 encoder produced no Info frame for " + path);
  }
  std::copy(tag.begin(), tag.begin() + static_cast<long>(tagLen), out.begin());
  WriteFileAtomic(path, out);
}

}  // namespace artgen

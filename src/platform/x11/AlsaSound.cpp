#include "platform/x11/AlsaSound.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <memory>
#include <vector>

namespace morvane {
namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};

constexpr unsigned kLatencyMicroseconds = 100000;
constexpr sf_count_t kFramesPerChunk = 4096;

bool writeAll(snd_pcm_t* pcm, const short* samples, sf_count_t frames, int channels) {
  while (frames > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, static_cast<snd_pcm_uframes_t>(frames));
    if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
    if (written < 0) return false;
    samples += written * channels;
    frames -= written;
  }
  return true;
}

}  // namespace

bool AlsaSound::playSync(const std::string& path) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file || info.channels <= 0) return false;

  snd_pcm_t* rawPcm = nullptr;
  if (snd_pcm_open(&rawPcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  std::unique_ptr<snd_pcm_t, PcmCloser> pcm(rawPcm);
  if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(info.channels), static_cast<unsigned>(info.samplerate),
                         1, kLatencyMicroseconds) < 0) {
    return false;
  }

  std::vector<short> chunk(static_cast<std::size_t>(kFramesPerChunk * info.channels));
  sf_count_t frames = 0;
  while ((frames = sf_readf_short(file.get(), chunk.data(), kFramesPerChunk)) > 0) {
    if (!writeAll(pcm.get(), chunk.data(), frames, info.channels)) return false;
  }
  return snd_pcm_drain(pcm.get()) == 0;
}

}  // namespace morvane

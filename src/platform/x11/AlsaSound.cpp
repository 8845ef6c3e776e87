/*
 * Plays a sound file on a detached thread while the caller waits for a limited time. playSync
 * opens the file, hands it to the thread with a shared Player, and sleeps on the Player's
 * condition variable until the thread reports an Outcome or the time is up. The thread opens the
 * device, feeds it chunk by chunk and drains it. A later call looks at the same Player to learn
 * whether the previous thread has finished.
 */
#include "platform/x11/AlsaSound.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane {

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
constexpr sf_count_t kFramesPerChunk = 4096;
// What a device may take beyond the sound's own length: opening, buffering, draining.
constexpr std::chrono::milliseconds kGrace{2000};

enum class Outcome { Played, DeviceUnavailable, Unplayable };

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

// A successful recovery gives 0, so the pointers stay put and the same frames are offered again;
// only a failed one ends the loop. Samples are interleaved, so 100 stereo frames advance the
// pointer by 200 shorts.
bool writeAll(snd_pcm_t* pcm, const short* samples, sf_count_t frames, int channels) {
  while (frames > 0) {
    snd_pcm_sframes_t written =
        snd_pcm_writei(pcm, samples, static_cast<snd_pcm_uframes_t>(frames));
    if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
    if (written < 0) return false;
    samples += written * channels;
    frames -= written;
  }
  return true;
}

// Plugins may write to pipes; one whose reader went away must fail the write, not end us.
void keepBrokenPipesFromEndingTheProgram() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // The mask belongs to the calling thread, so this has to run on the player's thread before the
  // device is opened.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

Outcome play(SNDFILE* file, const SF_INFO& info) {
  snd_pcm_t* rawPcm = nullptr;
  if (snd_pcm_open(&rawPcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return Outcome::DeviceUnavailable;
  }
  Pcm pcm(rawPcm);
  // Only the opening must not block. From here on writes wait for room in the buffer, and the
  // drain waits until the last frame is played.
  if (snd_pcm_nonblock(pcm.get(), 0) < 0) return Outcome::DeviceUnavailable;
  if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(info.channels),
                         static_cast<unsigned>(info.samplerate), 1, kLatencyMicroseconds) < 0) {
    return Outcome::Unplayable;
  }
  std::vector<short> chunk(static_cast<std::size_t>(kFramesPerChunk * info.channels));
  sf_count_t frames = 0;
  while ((frames = sf_readf_short(file, chunk.data(), kFramesPerChunk)) > 0) {
    if (!writeAll(pcm.get(), chunk.data(), frames, info.channels))
      return Outcome::DeviceUnavailable;
  }
  return snd_pcm_drain(pcm.get()) == 0 ? Outcome::Played : Outcome::DeviceUnavailable;
}

}  // namespace

// One sound on its own thread; whoever waits for it may stop waiting.
struct AlsaSound::Player {
  // Guards `done` and `outcome`, which the player's thread sets together.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  Outcome outcome = Outcome::DeviceUnavailable;
};

AlsaSound::AlsaSound(std::function<void()> ringBell) : ringBell_(std::move(ringBell)) {}

bool AlsaSound::playSync(const std::string& path) {
  SF_INFO info{};
  SndFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file || info.channels <= 0 || info.samplerate <= 0) {
    ringBell_();
    return false;
  }
  if (player_) {
    std::lock_guard lock(player_->mutex);
    if (!player_->done) return false;  // the device has not given the last sound back
  }
  // 66150 frames at 44100 a second give 1500 ms, so the wait below ends after 3500 ms at the
  // latest.
  const auto length = std::chrono::milliseconds(info.frames * 1000 / info.samplerate);

  auto player = std::make_shared<Player>();
  player_ = player;
  // The thread owns the file and a share of the Player, and captures nothing of AlsaSound, so it
  // can outlive both the call and the object. It plays without holding the lock, which leaves the
  // waiter free to time out.
  std::thread([player, info, file = std::move(file)] {
    keepBrokenPipesFromEndingTheProgram();
    const Outcome outcome = play(file.get(), info);
    std::lock_guard lock(player->mutex);
    player->outcome = outcome;
    player->done = true;
    player->ended.notify_all();
  }).detach();

  std::unique_lock lock(player->mutex);
  // The predicate also catches a thread that finished before the wait began.
  if (!player->ended.wait_for(lock, length + kGrace, [&] { return player->done; })) return false;
  if (player->outcome == Outcome::Unplayable) ringBell_();
  return player->outcome == Outcome::Played;
}

}  // namespace morvane

// The port in use, and the silent one used until a backend sets its own.
#include "services/AudioPort.h"

namespace unbroken {
namespace {

class SilentAudio final : public AudioPort {
  public:
    int LoadClip(const std::string&) override { return -1; }
    void Play(int, int, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

SilentAudio g_silent;

}  // namespace

AudioPort& AudioPort::Current() {
    AudioPort* set = CurrentPort::Current();
    return set ? *set : g_silent;
}

}  // namespace unbroken

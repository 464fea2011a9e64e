// The device-volume utility.
#include "services/MyAudioBridge.h"

#include <cmath>

#include "engine/Log.h"
#include "services/SystemVolumePort.h"

namespace unbroken {
// Reads and sets the music stream's volume through the system volume port, as a fraction of the
// device's maximum. The port is looked up once, and the outcome, even a missing port, is kept
// until Reset; without a port, reads give 0 and writes do nothing. InitAndroidVolume has to run
// before ReturnOriginalVolume, because the kept volume is 0 until then and returning to it would
// silence the stream.
int MyAudioBridge::STREAMMUSIC = 3;
float MyAudioBridge::_originalVolume = 0;
SystemVolumePort* MyAudioBridge::_audioManager = nullptr;
bool MyAudioBridge::_lookedUp = false;

void MyAudioBridge::Reset() {
    _audioManager = nullptr;
    _lookedUp = false;
    _originalVolume = 0;
}

SystemVolumePort* MyAudioBridge::audioManager() {
    if (_lookedUp) return _audioManager;
    _lookedUp = true;
    SystemVolumePort* port = SystemVolumePort::Current();
    if (port && port->Available()) {
        _audioManager = port;
        STREAMMUSIC = port->MusicStream();
        engine::Log::Info("[AndroidNativeVolumeService] Android Audio Manager successfully set up");
    } else {
        engine::Log::Info("[AndroidNativeVolumeService] Could not read Audio Manager");
    }
    return _audioManager;
}

int MyAudioBridge::GetDeviceMaxVolume() {
    auto* m = audioManager();
    return m ? m->MaxVolume(STREAMMUSIC) : 0;
}

float MyAudioBridge::GetSystemVolume() {
    auto* m = audioManager();
    if (!m) return 0;
    const int max = m->MaxVolume(STREAMMUSIC);
    // Volume 6 of 15 gives 0.4; a maximum of 0 gives 0 instead of a division by zero.
    return max > 0 ? static_cast<float>(m->Volume(STREAMMUSIC)) / static_cast<float>(max) : 0;
}

void MyAudioBridge::SetDeviceVolume(float value) {
    auto* m = audioManager();
    if (!m) return;
    // Stream 3 is the music stream on the platform this utility was made for.
    m->SetVolume(3, static_cast<int>(std::lround(m->MaxVolume(STREAMMUSIC) * value)), 0);
}

void MyAudioBridge::InitAndroidVolume() {
    _originalVolume = GetSystemVolume();
    if (_originalVolume > 0.9f) {
        _originalVolume = 0.9f;
        SetDeviceVolume(_originalVolume);
    } else if (_originalVolume < 0.1f) {
        _originalVolume = 0.1f;
        SetDeviceVolume(_originalVolume);
    }
}

void MyAudioBridge::ReturnOriginalVolume() {
    if (std::abs(GetSystemVolume() - _originalVolume) > 0.001f) SetDeviceVolume(_originalVolume);
}

}  // namespace unbroken

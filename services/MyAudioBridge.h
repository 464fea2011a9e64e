// Device-volume utility over the system volume service: reads and sets the music stream's
// volume as a fraction, and keeps the volume found at start inside 0.1..0.9.
#pragma once

namespace unbroken {

class SystemVolumePort;

class MyAudioBridge {
  public:
    static int STREAMMUSIC;
    static constexpr int FLAGSHOWUI = 1;

    static int GetDeviceMaxVolume();
    static float GetSystemVolume();
    static float GetAudioVolume() { return GetSystemVolume(); }
    static void SetDeviceVolume(float value);
    static void InitVolume() { InitAndroidVolume(); }
    static void InitAndroidVolume();
    static void ReturnOriginalVolume();
    static int GetKeyPressed() { return 0; }

    static float originalVolume() { return _originalVolume; }
    // Forgets the service, so the next call looks it up again (tests swap the port).
    static void Reset();

  private:
    // The service, looked up on first use; null when the platform has none.
    static SystemVolumePort* audioManager();

    static float _originalVolume;
    static SystemVolumePort* _audioManager;
    static bool _lookedUp;
};

}  // namespace unbroken

// The device's music-stream volume as whole steps from 0 to a maximum, as a phone's audio
// service reports it. The desktop backend maps it onto the mixer's master volume.
#pragma once

#include "engine/CurrentPort.h"

namespace unbroken {

class SystemVolumePort : public engine::CurrentPort<SystemVolumePort> {
  public:
    virtual ~SystemVolumePort() = default;
    // False when the platform has no such service; the other calls are then not made.
    virtual bool Available() const = 0;
    // The platform's identifier of the music stream.
    virtual int MusicStream() const = 0;
    virtual int MaxVolume(int stream) const = 0;
    virtual int Volume(int stream) const = 0;
    virtual void SetVolume(int stream, int volume, int flags) = 0;
};

}  // namespace unbroken

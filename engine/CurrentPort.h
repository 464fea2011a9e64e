// The one form of a port in use: a service the platform implements (audio, haptics, the URL
// opener...) is set once by the platform's start-up, or by a test, and read by the game through
// its interface. A port class derives from CurrentPort<itself>.
#pragma once

namespace engine {

template <typename Port>
class CurrentPort {
  public:
    // The port in use, or null when none was set.
    static Port* Current() { return _current; }
    // Sets the port in use; null clears it. The caller keeps it alive.
    static void SetCurrent(Port* port) { _current = port; }

  private:
    static inline Port* _current = nullptr;
};

}  // namespace engine

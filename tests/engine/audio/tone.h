#pragma once

#include <string>

namespace tone {

/// An Ogg Vorbis clip of a sine at 440 Hz whose peaks reach `amplitude`, in each of its channels.
std::string ogg(float seconds, float amplitude, int channels = 1, int rate = 44100);

} // namespace tone

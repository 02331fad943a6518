#pragma once
#include "engine/audio/Synth.h"

namespace engine {

// Ready-made instruments for music recipes: a drum kit voiced from noise and sweeps, and a few
// pitched voices. Copy and tweak them for a different colour.
Instrument KickDrum();
Instrument SnareDrum();
Instrument HiHat(bool open = false);
Instrument PluckBass();
Instrument SquareLead();
Instrument SoftPad();
Instrument Bell();

}  // namespace engine

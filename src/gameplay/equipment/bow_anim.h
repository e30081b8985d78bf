#pragma once

/// The poses that the arm, the bow and the crosshair go through together. Each names its clip.
enum class Bow_Anim { idle, pull, shoot, shake, intro };

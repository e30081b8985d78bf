#pragma once

class Statistic;

/// The voice that calls out a shot's score.
struct ShootResultSound {
    /// Scores from 0 to 30 have a voice, with or without the word "points", chosen at random; others are
    /// silent.
    static void PlayScoreSound(const Statistic& statistic, int totalScore);
};

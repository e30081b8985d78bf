/*
 * Turns a level's Condition text into score thresholds and ranks scores by them. `parse` cuts the
 * text at each '#' and reads the pieces as whole numbers, and `medalFor` compares a score with the
 * results.
 */
#include "gameplay/match/medal_scores.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

namespace {

/// A level without medals says so with an empty Condition or with this word.
constexpr std::string_view noCondition = "none";
constexpr int medalCount = 3;

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find(separator, begin);
        // Without a further separator `end` is npos, and `substr` cuts the oversized length down
        // to the rest of the text. Empty pieces are kept, so later ones hold their positions.
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A whole decimal number, with an optional sign.
std::optional<int> number(std::string_view part) {
    part = trimmed(part);
    if (!part.empty() && part.front() == '+')
        part.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Text left over after the digits, as in "12a", and values too large for an int are refused
    // too.
    if (part.empty() || error != std::errc{} || end != part.data() + part.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<MedalScores> MedalScores::parse(std::string_view condition) {
    if (condition.empty() || condition == noCondition)
        return std::nullopt;
    const std::vector<std::string_view> parts = split(condition, '#');
    if (parts.size() < medalCount)
        throw std::invalid_argument(fmt::format(
            "the Condition \"{}\" has {} of the three scores copper#silver#gold", condition, parts.size()));
    MedalScores scores;
    scores.copper = number(parts[0]).value_or(0);
    scores.silver = number(parts[1]).value_or(0);
    scores.gold = number(parts[2]).value_or(0);
    // The last piece, whatever the count: "10#20#30" gives 30, "10#20#30#50" gives 50. Unlike the
    // medal scores, it stays empty when unreadable.
    scores.goal = number(parts.back());
    return scores;
}

ShootPhase MedalScores::medalFor(int score) const {
    // Highest first, so a score that meets several thresholds earns the best medal.
    if (score >= gold)
        return ShootPhase::Gold;
    if (score >= silver)
        return ShootPhase::Silver;
    if (score >= copper)
        return ShootPhase::Copper;
    return ShootPhase::Fail;
}

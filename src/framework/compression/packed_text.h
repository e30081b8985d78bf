#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A text as the Base64 of one gzip member.
struct GZip {
    /// None after an error.
    static std::optional<std::string> Compress(std::string_view text);

    /// Reads ASCII: any other byte becomes "?". After an error it gives what it had read until then.
    static std::string Decompress(std::string_view text);
};

/// A text as the Base64 of a raw deflate stream.
struct DeflateEx {
    /// None after an error.
    static std::optional<std::string> Compress(std::string_view text);

    /// Throws when the text is damaged.
    static std::string Decompress(std::string_view text);
};

/// Reads the same format as `DeflateEx`.
struct Deflate {
    static std::string Decompress(std::string_view text) { return DeflateEx::Decompress(text); }
};

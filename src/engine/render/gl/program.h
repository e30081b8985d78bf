#pragma once

#include "engine/render/gl/object.h"

#include <string>
#include <vector>

namespace engine::gl {

/// A linked vertex and fragment shader, and where its inputs go.
class Program {
public:
    /// An input that materials supply: its name starts with "_".
    struct Input {
        std::string name;
        int location = -1;
        int size = 0; ///< The count of floats, for a value.
    };

    /// The uniform block "View" is read from this binding point.
    static constexpr unsigned viewBinding = 0;

    /// A source writes this many clip distances, when `cutsToVolume()` is true: the six faces of its reach.
    static constexpr int volumeFaces = 6;

    /// Compiles `source` once for each stage. Throws the compiler's complaint when it fails.
    explicit Program(const std::string& source);

    unsigned name() const { return program.name(); }
    /// Whether the vertex stage cuts what it draws to the reach of `worldToVolume`: it has such an input, and
    /// the context can cut to clip distances. The planes are to be switched on while it draws.
    bool cutsToVolume() const;

    std::vector<Input> values;
    std::vector<Input> samplers; ///< Each reads the texture unit of its index.
    int objectToWorld = -1;
    int normalToWorld = -1;
    int worldToVolume = -1;
    int lightmapScaleOffset = -1;

private:
    void attach(unsigned stage, const std::string& source);
    void findInputs();

    Object program{Kind::Program};
};

} // namespace engine::gl

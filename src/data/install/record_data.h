#pragma once

#include <string>

/// A recorded match as the analytics service hands it back.
struct RecordData {
    int group = 0; ///< the A/B group; counted from 1 since version 20
    int fps = 0;
    int version = 0;
    std::string content; ///< the packed record; compressed after version 20
};

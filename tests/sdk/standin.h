#pragma once

#include "sdk/native_library.h"
#include "sdk/standin/standin_control.h"
#include "sdk/vombrel_sdk.h"

#include <sstream>
#include <string>
#include <vector>

/// The stand-in library that the bridge loaded, steered through its own controls, which are looked up in it
/// by name just as the bridge looks up the entry points.
struct Standin {
    /// The calls since the last time, but for the per-frame tick.
    std::vector<std::string> calls() { return take(false); }
    /// Every call since the last time, the tick included.
    std::vector<std::string> allCalls() { return take(true); }

    void answer(const std::string& question, const std::string& reply) {
        library().entry<decltype(standinAnswer)>("standinAnswer")(question.c_str(), reply.c_str());
    }

    /// As the library calls the game back when an ad ends.
    void callBack(int funcKey) { library().entry<decltype(standinCallBack)>("standinCallBack")(funcKey); }

    /// The number after the last comma of a call such as `voAdShow("GameLaunch",3)`.
    static int lastKey(const std::string& call) {
        return std::stoi(call.substr(call.find_last_of(",(") + 1));
    }

private:
    static NativeLibrary& library() { return VombrelSdk::Library(); }

    std::vector<std::string> take(bool withTicks) {
        std::istringstream lines(library().entry<decltype(standinCalls)>("standinCalls")());
        library().entry<decltype(standinForgetCalls)>("standinForgetCalls")();
        std::vector<std::string> calls;
        for (std::string line; std::getline(lines, line);)
            if (withTicks || !line.starts_with("voMainLoop("))
                calls.push_back(line);
        return calls;
    }
};

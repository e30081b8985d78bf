#pragma once

#include <memory>

class AsyncTask;
class DataCore;
class DetectHardware;
class DeviceFSM;
class GamePlayFSM;
class LumoAsyncTask;
class MediatorManager;
class ResLoaderMgr;
class SoundManager;
struct EngineCfg;

/// The shared services. Each is null until the boot has made it, and then lives as long as the process.
class Core {
public:
    enum class Init_Phase { none, phase_default, phase_finish };

    /// The first half of the set-up: what a screen needs before the configuration has been read.
    static void defaultRun();
    /// The second half. Loads the profile and starts the worker. A second call does nothing.
    static void Initialize(const EngineCfg& engCfg);

    static inline DeviceFSM* DevFSM = nullptr;
    static inline GamePlayFSM* GameFSM = nullptr;
    static inline DataCore* DCore = nullptr;
    static inline LumoAsyncTask* LumoTask = nullptr;
    static inline AsyncTask* ThreadTask = nullptr;
    static std::unique_ptr<MediatorManager> MediatorMgr;
    static inline ResLoaderMgr* ResLoader = nullptr;
    static inline SoundManager* Sound = nullptr;
    static inline Init_Phase phase = Init_Phase::none;
    static std::unique_ptr<DetectHardware> hardware;
};

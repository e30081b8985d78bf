#pragma once

namespace engine {

/// The kind of system that this build runs on.
#if defined(__ANDROID__)
inline constexpr const char* platformName = "Android";
#elif defined(__linux__)
inline constexpr const char* platformName = "Linux";
#else
inline constexpr const char* platformName = "Other";
#endif

} // namespace engine

#pragma once

/// The base of message bodies.
struct BClone {};

/*
 * Returns the NOCKPOINT_VERSION text, which must outlive the returned view.
 */
#include "app/version.h"

std::string_view gameVersion() {
    return NOCKPOINT_VERSION;
}

/*
 * Asks the data core for the group anew on each call.
 */
#include "data/install/ab_group.h"

#include "data/data_core.h"

ABVersion* ABGroup::mGroup() {
    return Core::DCore ? Core::DCore->abVer() : nullptr;
}

/*
 * Exports four types by hand and checks the scans in three states: they give no value before
 * initialisation, the matching types in export order while initialised, and no value again
 * afterwards. The exports and the state belong to the container and not to a fixture, so the order
 * of the calls within the test matters.
 */
#include "framework/boot/ioc_container.h"

#include <gmock/gmock.h>

namespace {

struct Listener {};

// value() throws on an empty optional, so a scan that gave no value fails the test rather than
// passing for an empty list.
std::vector<std::string> names(const std::optional<std::vector<ExportedType>>& types) {
    std::vector<std::string> found;
    for (const ExportedType& type : types.value())
        found.push_back(type.Name);
    return found;
}

TEST(IocContainerTest, ScansFindTypesByNamespaceOrInterfaceOnlyWhileInitialised) {
    iocContainer::exportType({"QV.Data", "BowCfgProxy", typeid(int), {}});
    iocContainer::exportType({"QV.Protobuf", "ProMatch", typeid(long), {}});
    iocContainer::exportType({"", "Global", typeid(char), {typeid(Listener)}});
    iocContainer::exportType({"QV.Data.Profile", "PlayerProxy", typeid(short), {typeid(Listener)}});
    EXPECT_FALSE(iocContainer::ScanForAnnotatedClasses("QV.Data"));
    EXPECT_FALSE(iocContainer::ScanForImplementClasses(typeid(Listener)));

    iocContainer::initialize();
    // A nested namespace counts as well: "QV.Data" also finds the type in "QV.Data.Profile", but
    // not the one in "QV.Protobuf".
    EXPECT_THAT(names(iocContainer::ScanForAnnotatedClasses("QV.Data")),
                testing::ElementsAre("BowCfgProxy", "PlayerProxy"));
    EXPECT_THAT(names(iocContainer::ScanForAnnotatedClasses("")),
                testing::ElementsAre("BowCfgProxy", "ProMatch", "PlayerProxy"))
        << "a type with no namespace never matches";
    EXPECT_THAT(names(iocContainer::ScanForImplementClasses(typeid(Listener))),
                testing::ElementsAre("Global", "PlayerProxy"));

    iocContainer::deInitialize();
    EXPECT_FALSE(iocContainer::ScanForAnnotatedClasses("QV.Data"));
}

} // namespace

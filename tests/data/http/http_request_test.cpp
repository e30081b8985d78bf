/*
 * Checks the query text and parameters that HttpRequest builds, and the running request numbers
 * that HttpData_Completeness keeps for each action. HttpDataMgr::save writes the numbers to an
 * encrypted file in the account folder, and an HttpData_Completeness created afterwards on the
 * same LocalIOManager starts from them. toJson takes the request's number from the counter it is
 * given, and uses 1 when it gets none.
 */
#include "data/http/http_numbers.h"
#include "data/http/http_request.h"
#include "data/profile/crypto.h"
#include "data/profile/local_io_manager.h"
#include "data/profile/shared_prefs.h"
#include "support/stage.h"

#include <nlohmann/json.hpp>

namespace {

struct Shot final : BaseRequestParam {
    std::string generatePara() const override { return R"({"level":3,"name":"a b"})"; }
};

TEST(HttpRequestTest, QueryTextListsThePairsInOrderWithTheHashOfTheFiveTexts) {
    HttpRequest request(HttpRequestNo::Common_Http_Request, 7, "android", "");
    request.appendPara(std::make_shared<Shot>());
    const std::string data = R"([{"level":3,"name":"a b"}])";
    EXPECT_EQ(request.paramToJson(), R"({"level":3,"name":"a b"})");
    // The five texts are hashed with nothing between them, so 1 and 7 run together as "17" and 1
    // and the platform as "1android".
    EXPECT_EQ(request.toJson(nullptr), "act=1&no=1&v=7&crc=" + Crypto::Md5Hex("17" + data + "1android") +
                                           "&upf=android&rv=1&cache=0&data=" + data);
    // A known digest checks Md5Hex itself; the expectation above uses the same function and would
    // not notice a wrong hash.
    EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(HttpRequestTest, SetsEachParameterOnceEncoded) {
    HttpRequest request(HttpRequestNo::Internal_Control, 1, "p", "http://h");
    EXPECT_EQ(request.Act(), -1);
    EXPECT_TRUE(request.setParameter("name", "a b/\xC3\xA9"));
    EXPECT_EQ(request.parameters().at("name"), "a+b%2f%u00e9");
    // The first value stays: a name already set is refused, not overwritten.
    EXPECT_FALSE(request.setParameter("name", "again"));
    EXPECT_FALSE(request.setParameter("gone", std::nullopt));
    // A lone lead byte is not UTF-8, so it cannot be encoded; the call returns false instead of
    // throwing.
    EXPECT_FALSE(request.setParameter("broken", "\xC3"));
    EXPECT_EQ(request.parameters().size(), 1U);

    request.appendParaBegin();
    request.appendPara("1,");
    // An empty piece adds nothing, not even a comma; the pieces bring their own.
    request.appendPara("");
    request.appendPara("2");
    request.appendParaEnd();
    EXPECT_EQ(request.parameters().at("data"), "%5b1%2c2%5d");
    // paramToJson gives the pieces plain and without the brackets, while the stored parameter is
    // encoded and has them.
    EXPECT_EQ(request.paramToJson(), "1,2");
}

/// The request numbers, kept in the account folder of a writable folder.
class HttpNumbersTest : public support::Stage {
protected:
    LocalIOManager& persist = LocalIOManager::getInstance(dataFolder.path().string());
    // Two actions, 1 and -1, whose numbers run independently of each other.
    HttpRequest first{HttpRequestNo::Common_Http_Request, 1, "p", ""};
    HttpRequest control{HttpRequestNo::Internal_Control, 1, "p", ""};
};

TEST_F(HttpNumbersTest, NumbersStartAtOneAndWrapAtTheirLimit) {
    HttpData_Completeness numbers(persist);
    EXPECT_EQ(numbers.incHttpRequestNo(control), 1);
    // Asking enters the action with number 1, so the 9997 steps below end at 9998.
    EXPECT_EQ(numbers.getHttpRequestNo(first), 1);
    for (int step = 1; step < 9998; ++step)
        numbers.incHttpRequestNo(first);
    EXPECT_EQ(numbers.getHttpRequestNo(first), 9998);
    // 9998 is the highest number; the one after it is 0, although a new action starts at 1.
    EXPECT_EQ(numbers.incHttpRequestNo(first), 0);
    EXPECT_EQ(first.toJson(&numbers).substr(0, 10), "act=1&no=0");
    // Unregistering forgets the numbers, so the action starts afresh.
    numbers.OnUnregister();
    EXPECT_EQ(numbers.getHttpRequestNo(first), 1);
}

TEST_F(HttpNumbersTest, NumbersComeBackFromTheEncryptedFileInTheAccountFolder) {
    HttpData_Completeness fresh(persist); // gives the manager its account folder
    // Each element is the number followed by its action: action 1 is at 41, action -1 at 7.
    ASSERT_TRUE(HttpDataMgr::save(persist, std::vector<HttpDataNoElement>{{41, 1}, {7, -1}}));
    // Without a list nothing is saved, and the file written just before stays as it was.
    EXPECT_FALSE(HttpDataMgr::save(persist, std::nullopt));

    const std::string cipher = dataFolder.read("Account/htn.bin");
    const auto plain = nlohmann::json::parse(Crypto::DecryptStringAES(cipher, SharedPrefs::SharedSecret()));
    EXPECT_EQ(plain["httpNo"], nlohmann::json::parse(R"([{"no":41,"act":1},{"no":7,"act":-1}])"));
    EXPECT_TRUE(plain.contains("Path"));

    HttpData_Completeness numbers(persist);
    EXPECT_EQ(numbers.getHttpRequestNo(first), 41);
    EXPECT_EQ(numbers.incHttpRequestNo(control), 8);
}

TEST_F(HttpNumbersTest, AFileThatNamesAnActionTwiceOrDoesNotOpenGivesNoNumbers) {
    HttpData_Completeness fresh(persist);
    ASSERT_TRUE(HttpDataMgr::save(persist, std::vector<HttpDataNoElement>{{41, 1}, {42, 1}}));
    // Neither 41 nor 42 is taken: the whole file is dropped and counting starts at 1.
    EXPECT_EQ(HttpData_Completeness(persist).getHttpRequestNo(first), 1);
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("names action 1 twice")));

    // Damage, and numbers that no int holds, count as no file.
    for (const std::string& damaged :
         {std::string("not a cipher"),
          Crypto::EncryptStringAES(R"({"httpNo":[{"no":1e30,"act":1}]})", SharedPrefs::SharedSecret()),
          Crypto::EncryptStringAES(R"({"httpNo":[{"no":5,"act":4294967297}]})",
                                   SharedPrefs::SharedSecret())}) {
        // 4294967297 is 2^32 + 1. Cut down to 32 bits it would pass for action 1 and yield the
        // number 5.
        dataFolder.write("Account/htn.bin", damaged);
        EXPECT_EQ(HttpData_Completeness(persist).getHttpRequestNo(first), 1);
    }
}

} // namespace

/*
 * Runs HttpClient against servers on the loopback interface and checks what goes over the wire,
 * when a request is tried again and which addresses and answers are refused. The fixture serves on
 * a thread of its own; its handler notes each request and lets the test's answer rule fill in the
 * response. A test sets answer, calls doRequest, which returns once the outcome is known, and then
 * looks at sent(). Pauses between tries are measured on the host's clock.
 */
#include "data/http/http_client.h"
#include "data/http/http_request.h"
#include "support/stage.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

/// A loopback port that was free a moment ago and on which nothing listens now.
int releasedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system to pick a free one.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    // getsockname overwrites the address with the one really bound, which is where the chosen port
    // is read from.
    const bool named = ::bind(socket, reinterpret_cast<sockaddr*>(&where), length) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&where), &length) == 0;
    ::close(socket);
    // Checked after the close, so the socket is not leaked when this throws.
    if (!named)
        throw std::runtime_error("no loopback port is free");
    // The port is held in network byte order and has to be turned into the host's.
    return ntohs(where.sin_port);
}

/// A key and a certificate for 127.0.0.1 that the key signs itself, which no authority vouches for.
struct SelfSigned {
    SelfSigned() {
        // The field counts from zero, so 2 stands for X.509 version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        // Valid from now on for an hour, so that its dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* const name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which is what makes the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        // Signing comes last because the signature covers the fields set above; a change after it
        // would make the signature wrong.
        X509_sign(certificate, key, EVP_sha256());
    }
    // The certificate holds its own reference to the key, so both are freed here.
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    // A copy would free the same key and certificate a second time.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    // Both members are created before the constructor's body runs, so the body can fill them in.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
};

using testing::ElementsAre;
using testing::HasSubstr;

/// What the loopback server was sent.
struct Received {
    std::string target; ///< path and query, as they came
    std::string body;
    std::string contentType;
    std::string userAgent;
};

/// A server on loopback that answers each request by a rule the test gives, and notes what it was sent.
class HttpClientThreadTest : public support::Stage {
protected:
    // The handler is set and the port bound before the thread starts, so neither changes while the
    // server runs.
    HttpClientThreadTest() {
        server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // Requests are handled on the server's threads while the test reads received from its
            // own.
            const std::lock_guard lock(mutex);
            received.push_back({request.target, request.body, request.get_header_value("Content-Type"),
                                request.get_header_value("User-Agent")});
            // The rule gets the number of requests so far, counting from 1. It runs with the mutex
            // held, so a rule that called sent() would lock up.
            answer(static_cast<int>(received.size()), response);
        });
        // Each connection ends with its answer, so that stopping the server waits for no idle client.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server is up, so that neither a request nor the stop in the destructor
        // can come too early.
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~HttpClientThreadTest() override {
        // The thread returns from listening only once the server is stopped, so stopping has to
        // come before the join.
        server.stop();
        serving.join();
    }

    std::string address(std::string_view path = "/game") const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    // Returns a copy made under the lock, which the test can examine without holding it.
    std::vector<Received> sent() {
        const std::lock_guard lock(mutex);
        return received;
    }

    // Replaced without the lock, so change it only while no request is under way.
    std::function<void(int, httplib::Response&)> answer = [](int, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    };
    HttpClient& client = HttpClient::getInstance();

private:
    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::mutex mutex;
    std::vector<Received> received;
};

TEST_F(HttpClientThreadTest, AQueryOfUpTo1024CharactersGoesIntoTheAddressALongerOneIntoTheBody) {
    // "q=" takes two characters, so this query has exactly 1024; the added "y" below makes it
    // 1025.
    const std::string fits(1024 - 2, 'x');
    EXPECT_EQ(client.doRequest("q=" + fits, address()), "ok");
    EXPECT_EQ(client.doRequest("q=" + fits + "y", address("/game?k=1")), "ok");
    // The limit counts characters, not the bytes of UTF-8.
    std::string accents, escaped;
    for (std::size_t count = 0; count < fits.size(); ++count) {
        // One character in two bytes: 1022 of them and "q=" are 1024 characters but 2046 bytes,
        // and still go into the address.
        accents += "\xC3\xA9";
        escaped += "%c3%a9";
    }
    EXPECT_EQ(client.doRequest("q=" + accents, address()), "ok");
    EXPECT_EQ(client.doRequest("q=" + accents + "\xC3\xA9", address()), "ok");
    const std::vector<Received> requests = sent();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[2].target, "/game?q=" + escaped);
    EXPECT_EQ(requests[3].target, "/game");
    // In the body the bytes go as they are, without the escapes used in the address.
    EXPECT_EQ(requests[3].body, "q=" + accents + "\xC3\xA9");
    EXPECT_EQ(requests[0].target, "/game?q=" + fits);
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].userAgent, "nockpoint@archery");
    // A query sent in the body leaves the one already in the address alone.
    EXPECT_EQ(requests[1].target, "/game?k=1");
    EXPECT_EQ(requests[1].body, "q=" + fits + "y");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientThreadTest, DataInTheAddressCannotCutTheRequestShort) {
    HttpRequest request(HttpRequestNo::Common_Http_Request, 3, "pc", address());
    request.appendParaBegin();
    request.appendPara(R"({"name":"a b#c"})");
    request.appendParaEnd();
    EXPECT_EQ(client.doRequest(request, nullptr), "ok");
    const std::vector<Received> requests = sent();
    ASSERT_EQ(requests.size(), 1U);
    // An unescaped "#" would start the fragment, and the rest of the data would never be sent.
    // Quotes, braces and brackets stay as they are.
    EXPECT_THAT(requests[0].target, HasSubstr(R"(&upf=pc&rv=1&cache=0&data=[{"name":"a%20b%23c"}])"));
}

TEST_F(HttpClientThreadTest, AFailedAnswerIsTriedOnceMore) {
    answer = [](int count, httplib::Response& response) {
        if (count == 1)
            response.status = 500;
        else
            response.set_content("second", "text/plain");
    };
    const double before = host.clock();
    EXPECT_EQ(client.doRequest("a=1", address()), "second");
    EXPECT_EQ(sent().size(), 2U);
    // Exactly one pause lies between the two tries.
    EXPECT_DOUBLE_EQ(host.clock() - before, HttpClient::RETRY_PAUSE_SECONDS);

    answer = [](int, httplib::Response& response) { response.status = 503; };
    EXPECT_EQ(client.doRequest("a=1", address()), std::nullopt);
    // Two requests from before and two now: after the second failure there is no third try.
    EXPECT_EQ(sent().size(), 4U);
}

TEST_F(HttpClientThreadTest, AnAnswerLosesItsByteOrderMarkAndReadsAsAscii) {
    const struct {
        std::string body, text;
    } cases[] = {
        {"\xEF\xBB\xBF{\"r\":1}", "{\"r\":1}"},
        {"\xEF\xBB\xBF", "???"}, // too short to be a marked answer
        {"caf\xC3\xA9", "caf??"},
        {"", ""},
    };
    // With text behind it the mark is dropped. Otherwise each byte beyond ASCII turns into one
    // "?", so the two bytes of the accented letter give two.
    for (const auto& [body, text] : cases) {
        // The rule holds body by reference, so it must not be called after this round of the loop.
        answer = [&body](int, httplib::Response& response) { response.set_content(body, "text/plain"); };
        EXPECT_EQ(client.doRequest("a=1", address()), text) << text;
    }
}

TEST_F(HttpClientThreadTest, ARefusedConnectionGivesNothing) {
    const std::string nobody = "http://127.0.0.1:" + std::to_string(releasedPort()) + "/game";
    // Without a body it is tried once more after the pause; a body that could not be sent is not.
    double before = host.clock();
    EXPECT_EQ(client.doRequest("a=1", nobody), std::nullopt);
    EXPECT_DOUBLE_EQ(host.clock() - before, HttpClient::RETRY_PAUSE_SECONDS);
    before = host.clock();
    // 2002 characters are over the limit of 1024, which sends this query into the body.
    EXPECT_EQ(client.doRequest("a=" + std::string(2000, 'x'), nobody), std::nullopt);
    EXPECT_DOUBLE_EQ(host.clock() - before, 0);
    EXPECT_TRUE(log.saw("failed"));
}

TEST_F(HttpClientThreadTest, AServerWhoseCertificateNoAuthorityVouchesForIsNotSpokenTo) {
    // Declared ahead of the server, so that the key and certificate outlive it.
    const SelfSigned credentials;
    httplib::SSLServer secure(credentials.certificate, credentials.key);
    ASSERT_TRUE(secure.is_valid());
    bool answered = false;
    secure.Post(".*", [&answered](const httplib::Request&, httplib::Response& response) {
        answered = true;
        response.set_content("secret", "text/plain");
    });
    secure.set_keep_alive_max_count(1);
    const int securePort = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&secure] { secure.listen_after_bind(); });
    while (!secure.is_running())
        std::this_thread::yield();
    EXPECT_EQ(client.doRequest("a=1", "https://127.0.0.1:" + std::to_string(securePort) + "/game"),
              std::nullopt);
    // Joining before answered is read makes sure that no server thread can still be writing it.
    secure.stop();
    serving.join();
    // The connection is given up before a request goes out, rather than the answer being thrown
    // away afterwards.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.saw("failed"));
}

TEST_F(HttpClientThreadTest, OnlyHttpAndHttpsAreSpoken) {
    // The last address names no scheme at all and is refused like the foreign ones.
    for (const char* other : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h", "127.0.0.1/game"})
        EXPECT_EQ(client.doRequest("a=1", other), std::nullopt) << other;
    EXPECT_THAT(log.takeErrors(), testing::Each(HasSubstr("only http and https")));
    EXPECT_TRUE(sent().empty());
}

TEST_F(HttpClientThreadTest, TheBaseAddressFallsBackToTheSetting) {
    EXPECT_EQ(HttpClient::BaseUrl(), "");
    // An empty base address counts as user center mode too.
    EXPECT_TRUE(HttpClient::IsStillInUserCenterMode());
    HttpClient::BaseUrl(address());
    EXPECT_FALSE(HttpClient::IsStillInUserCenterMode());
    // The request carries no address of its own, so it goes to the base address set above.
    EXPECT_EQ(client.doRequest(HttpRequest(HttpRequestNo::Common_Http_Request, 1, "pc", ""), nullptr), "ok");
    EXPECT_EQ(sent().size(), 1U);
    HttpClient::RevertToUserCenter();
    // Reverting sets the user center's address; it does not bring back the empty one from the
    // start.
    EXPECT_EQ(HttpClient::BaseUrl(), HttpClient::USER_CENTER());
}

} // namespace

#pragma once

#include "online/Backend.h"

#include <map>
#include <string>

namespace online {

// The network backing: the JSON-tree REST form over http or https (libcurl).
//
//   GET|PUT|DELETE <base>/<segments>.json[?orderBy=..&limitToFirst=..&limitToLast=..&auth=..]
//
// Segments are percent-encoded; orderBy is the JSON-quoted child name or
// "$key". Answers are ordered again here (Ordering), whatever order the
// server used. Connect timeout 5 s, request timeout 10 s; an answer over
// kMaxBody bytes or nested deeper than kMaxJsonDepth fails the call.
// Transactions read with the entity-tag request header named by the
// setting "database.etagHeader", write with If-Match and, on 412, run the
// step again on the answer's value and tag, at most kMaxTries times.
// The token goes into the query parameter "auth" and never into the log.
class RestBackend : public Backend {
public:
    static constexpr size_t kMaxBody = 4u << 20;
    static constexpr int kMaxJsonDepth = 64;
    static constexpr int kMaxTries = 10;

    RestBackend(std::string baseUrl, std::string token, std::string etagHeader);
    ~RestBackend() override;
    RestBackend(const RestBackend&) = delete;
    RestBackend& operator=(const RestBackend&) = delete;

    Result get(const std::vector<std::string>& path, const Query& query) override;
    Result set(const std::vector<std::string>& path, const Json& value) override;
    Result transaction(const std::vector<std::string>& path, const TransactionFn& fn) override;

    // The request URL; with `redact` the token shows as "***".
    std::string url(const std::vector<std::string>& path, const Query& query, bool redact) const;
    // `text` with every "auth=<token>" replaced by "auth=***".
    static std::string redacted(const std::string& text);

private:
    struct Answer {
        long status = 0;
        std::string body;
        std::map<std::string, std::string> headers; // names lower-cased
        std::string error;                          // transport failure
    };
    Answer perform(const std::string& method, const std::vector<std::string>& path, const Query& query,
                   const std::string* body, const std::map<std::string, std::string>& headers);
    bool parseBody(const Answer& answer, StoredJson& value, std::string& error) const;
    std::string describe(const std::string& method, const std::vector<std::string>& path, const Answer& answer) const;

    std::string base_;
    std::string token_;
    std::string etagHeader_;
    void* curl_ = nullptr;
};

} // namespace online

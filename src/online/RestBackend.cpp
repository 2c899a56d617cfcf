/*
 * Carries out database calls as HTTP requests through one libcurl handle. get, set and transaction
 * build on perform, which sends a single request and returns an Answer with either a transport
 * error or a status, body and headers. Bodies that hold a value go through parseBody, which limits
 * the depth, parses and normalises before a Snapshot is made. The handle is reset and used again
 * for each request, so calls on one object must not overlap. Messages are built from redacted
 * addresses.
 */
#include "online/RestBackend.h"

#include "online/Ordering.h"
#include "online/Path.h"
#include "online/Value.h"

#include "engine/services/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace online {

namespace {
// Works byte by byte, so a character of several bytes gives several escapes: "é" (C3 A9) becomes
// "%C3%A9". A dot is escaped as well, as "%2E".
std::string percentEncode(std::string_view text)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // The cast keeps bytes above 127 from being negative, which isalnum does not accept and
        // which would spoil the index into kHex.
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Nesting depth of a JSON text, counting brackets outside strings.
int jsonDepth(const std::string& text)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets in text do not count. {"a":"[["} has depth 1, {"a":[1]} has
            // depth 2.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// What the two callbacks collect during one request. It lives on the stack of perform, which
// passes its address to curl as the user pointer.
struct Transfer {
    std::string body;
    std::map<std::string, std::string> headers;
    bool tooLarge = false;
};

// curl may deliver the body in many pieces. Returning fewer bytes than were offered makes it stop
// the transfer, and tooLarge lets perform tell this stop from other failures.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The sum is tested before the append, so the stored body stays within kMaxBody; a body of
    // exactly 4194304 bytes still passes.
    if (transfer->body.size() + bytes > RestBackend::kMaxBody) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Takes one header line per call. A line without a colon, such as "HTTP/1.1 200 OK", is passed
// over but still reported as consumed, since a smaller count would end the transfer. If a name
// repeats, the last value stays.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // Header names ignore case, so they are stored in lower case; transaction relies on this
        // when it looks up "etag".
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = line.substr(colon + 1);
        auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
        // Also cuts the line ending that curl leaves in place: "ETag: abc\r\n" is stored as "etag"
        // with the value "abc".
        value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
        transfer->headers[name] = value;
    }
    return size * count;
}

// Shared by all instances, so that the global curl setup runs once even if several backends are
// built at the same time.
std::once_flag curlInit;
} // namespace

RestBackend::RestBackend(std::string baseUrl, std::string token, std::string etagHeader)
    : base_(std::move(baseUrl)), token_(std::move(token)), etagHeader_(std::move(etagHeader))
{
    // url() adds its own slash after the base, so trailing ones are dropped here.
    while (!base_.empty() && base_.back() == '/')
        base_.pop_back();
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // This can give null; perform tests for it and reports an error.
    curl_ = curl_easy_init();
}

RestBackend::~RestBackend()
{
    if (curl_)
        curl_easy_cleanup(static_cast<CURL*>(curl_));
}

// The path {"a","b"} with a first limit of 5 and no token gives base + "/a/b.json?limitToFirst=5".
// The root gives base + "/.json".
std::string RestBackend::url(const std::vector<std::string>& path, const Query& query, bool redact) const
{
    std::string text = base_ + "/";
    for (size_t i = 0; i < path.size(); ++i)
        text += (i ? "/" : "") + percentEncode(path[i]);
    text += ".json";
    std::vector<std::string> parameters;
    // The server expects a JSON string, so the quotes are part of the value and are escaped too:
    // age is sent as orderBy=%22age%22.
    if (query.order == Query::Order::Child)
        parameters.push_back("orderBy=" + percentEncode(Path::quoted(query.child)));
    else if (query.order == Query::Order::Key)
        parameters.push_back("orderBy=" + percentEncode("\"$key\""));
    if (query.limitToFirst)
        parameters.push_back("limitToFirst=" + std::to_string(*query.limitToFirst));
    if (query.limitToLast)
        parameters.push_back("limitToLast=" + std::to_string(*query.limitToLast));
    if (!token_.empty())
        parameters.push_back("auth=" + (redact ? std::string("***") : percentEncode(token_)));
    for (size_t i = 0; i < parameters.size(); ++i)
        text += (i ? "&" : "?") + parameters[i];
    return text;
}

std::string RestBackend::redacted(const std::string& text)
{
    std::string out = text;
    size_t at = 0;
    while ((at = out.find("auth=", at)) != std::string::npos) {
        size_t start = at + 5;
        // The token ends at the next "&", space or quote, or else at the end of the text:
        // "auth=abc&x=1" becomes "auth=***&x=1".
        size_t end = out.find_first_of("& \"'", start);
        out.replace(start, (end == std::string::npos ? out.size() : end) - start, "***");
        // Going on behind the inserted stars keeps the loop moving forward and finds further
        // tokens.
        at = start + 3;
    }
    return out;
}

// Sends one request and waits for it. A non-empty error means no usable answer came, and status
// then stays 0. An HTTP error status is not an error here, so callers must test both.
RestBackend::Answer RestBackend::perform(const std::string& method, const std::vector<std::string>& path,
                                         const Query& query, const std::string* body,
                                         const std::map<std::string, std::string>& headers)
{
    Answer answer;
    auto* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        answer.error = "the network client could not start";
        return answer;
    }
    // Clears the options of the previous request, such as its body and method, while open
    // connections stay available for reuse.
    curl_easy_reset(curl);
    std::string address = url(path, query, false);
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect comes back as its 3xx status, which the callers treat as a failure.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    if (method == "GET")
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (body) {
        // curl keeps only the pointer to this data, so the caller's body must live until the
        // request is done. The method set above still applies, so a PUT stays a PUT.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    curl_slist* list = nullptr;
    list = curl_slist_append(list, "Content-Type: application/json");
    for (const auto& [name, value] : headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    CURLcode code = curl_easy_perform(curl);
    // curl reads the list during the request, so it can be freed only now.
    curl_slist_free_all(list);
    // Tested before the curl code, because a stop in onBody also shows up there, as a less telling
    // write error.
    if (transfer.tooLarge) {
        answer.error = "answer larger than " + std::to_string(kMaxBody) + " bytes";
        return answer;
    }
    if (code != CURLE_OK) {
        // The error text can quote the address: keep the token out.
        answer.error = redacted(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
        return answer;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(transfer.body);
    answer.headers = std::move(transfer.headers);
    return answer;
}

bool RestBackend::parseBody(const Answer& answer, StoredJson& value, std::string& error) const
{
    // The depth is limited before the text is parsed, so that neither the parser nor the recursive
    // steps after it see deeper nesting. Depth 64 passes, 65 fails.
    if (jsonDepth(answer.body) > kMaxJsonDepth) {
        error = "answer nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    Json parsed = Json::parse(answer.body, nullptr, false);
    if (parsed.is_discarded()) {
        error = "answer is not JSON";
        return false;
    }
    Json normalized;
    if (!Value::normalize(parsed, normalized, error)) {
        error = "answer refused: " + error;
        return false;
    }
    value = Value::toStored(normalized);
    return true;
}

std::string RestBackend::describe(const std::string& method, const std::vector<std::string>& path,
                                  const Answer& answer) const
{
    std::string what = method + " " + url(path, Query{}, true) + ": ";
    if (!answer.error.empty())
        return what + answer.error;
    return what + "status " + std::to_string(answer.status);
}

Result RestBackend::get(const std::vector<std::string>& path, const Query& query)
{
    Answer answer = perform("GET", path, query, nullptr, {});
    if (!answer.error.empty() || answer.status != 200)
        return Result::failure(describe("GET", path, answer));
    StoredJson value;
    std::string error;
    if (!parseBody(answer, value, error))
        return Result::failure("GET " + url(path, Query{}, true) + ": " + error);
    Result result;
    result.ok = true;
    std::string key = path.empty() ? "" : path.back();
    // A plain read may turn children "0".."n-1" into an array. A query instead builds an object
    // from the ordered keys, so the order and the key names remain.
    if (value.is_null())
        result.snapshot = Snapshot(key, Json());
    else if (query.plain())
        result.snapshot = Snapshot(key, Value::readForm(value));
    else
        result.snapshot = Snapshot(key, Value::readForm(value, Ordering::orderedKeys(value, query)));
    return result;
}

// Expects a normalised value, as Reference::set passes it. Null is sent as DELETE without a body,
// anything else as PUT, and only status 200 counts as success.
Result RestBackend::set(const std::vector<std::string>& path, const Json& value)
{
    std::string body = value.dump();
    const char* method = value.is_null() ? "DELETE" : "PUT";
    Answer answer = perform(method, path, Query{}, value.is_null() ? nullptr : &body, {});
    if (!answer.error.empty() || answer.status != 200)
        return Result::failure(describe(method, path, answer));
    Result result;
    result.ok = true;
    return result;
}

// Reads the value with its entity tag, runs fn on it and writes only if the tag still matches.
// After a conflict fn runs again on the newer value, so it can be called up to kMaxTries times and
// must bear repetition.
Result RestBackend::transaction(const std::vector<std::string>& path, const TransactionFn& fn)
{
    if (etagHeader_.empty())
        return Result::failure("transactions need the setting database.etagHeader");
    Answer answer = perform("GET", path, Query{}, nullptr, {{etagHeader_, "true"}});
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        // A 412 answer to a write carries the current value and tag, so the next turn works from
        // it without another GET.
        if (!answer.error.empty() || (answer.status != 200 && answer.status != 412))
            return Result::failure(describe(attempt == 0 ? "GET" : "PUT", path, answer));
        auto tag = answer.headers.find("etag");
        if (tag == answer.headers.end())
            return Result::failure("GET " + url(path, Query{}, true) + ": the answer has no entity tag");
        StoredJson stored;
        std::string error;
        if (!parseBody(answer, stored, error))
            return Result::failure("GET " + url(path, Query{}, true) + ": " + error);
        Json current = stored.is_null() ? Json() : Value::readForm(stored);
        std::optional<Json> next = fn(current);
        Result result;
        result.ok = true;
        std::string key = path.empty() ? "" : path.back();
        // No value from fn means abort: the call still succeeds, committed stays false and the
        // snapshot shows the value fn saw.
        if (!next) {
            result.snapshot = Snapshot(key, current);
            return result;
        }
        Json write;
        if (!Value::normalize(*next, write, error))
            return Result::failure("transaction value refused: " + error);
        std::string body = write.dump();
        const char* method = write.is_null() ? "DELETE" : "PUT";
        std::string etag = tag->second;
        // If-Match ties the write to the value fn saw. The tag header is sent again so that a 412
        // answer brings the new tag.
        answer = perform(method, path, Query{}, write.is_null() ? nullptr : &body,
                         {{etagHeader_, "true"}, {"If-Match", etag}});
        if (answer.error.empty() && answer.status == 200) {
            result.committed = true;
            // The snapshot is made from the value that was sent, brought to read form, and not
            // from the body of the answer.
            result.snapshot = Snapshot(key, write.is_null() ? Json() : Value::readForm(Value::toStored(write)));
            return result;
        }
    }
    return Result::failure("transaction on " + Path::join(path) + " gave up after " + std::to_string(kMaxTries) +
                           " conflicts");
}

} // namespace online

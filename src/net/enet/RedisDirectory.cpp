/*
 * Keeps the region's room directory in Redis over one blocking hiredis connection that is opened
 * on first use. The directory operations ask Connected for a context and give up when it is null;
 * a command that brings back no reply at all goes to Lost, so that a later call starts again on a
 * new context. An error reply from the server leaves the connection in use. Locate and Endpoints
 * both rely on ReadEndpoint, which takes an expired load hash as an endpoint that is gone.
 */
#include "net/enet/RedisDirectory.h"

#include <hiredis/hiredis.h>

#include <cstdlib>

namespace hb::net {

namespace {

// 250 * 1000 microseconds is a quarter of a second; it bounds the connect and later each wait on
// the socket, during which the calling thread is blocked.
constexpr timeval kTimeout{0, 250 * 1000};
constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr long long kExpiryMs = static_cast<long long>(kDirectoryExpirySeconds * 1000);

// Owns one hiredis reply and frees it at the end of the scope; a copy would free it twice. A null
// r means the connection failed, which callers test apart from an error reply.
struct Reply {
  redisReply* r = nullptr;
  explicit Reply(void* reply) : r(static_cast<redisReply*>(reply)) {}
  ~Reply() {
    if (r) freeReplyObject(r);
  }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  bool ok() const { return r && r->type != REDIS_REPLY_ERROR; }
  bool isNil() const { return r && r->type == REDIS_REPLY_NIL; }
  std::string str() const { return r && r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : std::string(); }
};

// Redis returns hash fields as text, so "12" becomes 12; a field that is missing counts as 0.
size_t Count(const redisReply* r) {
  if (!r || r->type != REDIS_REPLY_STRING) return 0;
  return static_cast<size_t>(std::strtoull(std::string(r->str, r->len).c_str(), nullptr, 10));
}

}  // namespace

std::optional<Endpoint> RedisDirectory::ParseUrl(const std::string& url) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find(':') == std::string::npos) rest += ":6379";
  return Endpoint::Parse(rest);
}

DirectoryFactory RedisDirectory::Factory(Endpoint server, std::string region) {
  return [server, region] { return std::make_unique<RedisDirectory>(server, region); };
}

RedisDirectory::RedisDirectory(Endpoint server, std::string region)
    : server_(std::move(server)), prefix_("hollowbell:" + region + ":") {}

RedisDirectory::~RedisDirectory() {
  if (context_) redisFree(context_);
}

redisContext* RedisDirectory::Connected() {
  if (context_) return context_;
  const auto now = std::chrono::steady_clock::now();
  // The zero time point means nothing was tried yet, so the first call is let through whatever the
  // clock reads.
  if (now - lastAttempt_ < kRetryInterval && lastAttempt_ != std::chrono::steady_clock::time_point{}) return nullptr;
  lastAttempt_ = now;
  context_ = redisConnectWithTimeout(server_.host.c_str(), server_.port, kTimeout);
  // A failed connect can still return a context, with err set, and that one has to be freed too.
  if (!context_ || context_->err) {
    if (context_) redisFree(context_);
    context_ = nullptr;
    reachable_ = false;
    return nullptr;
  }
  // The connect timeout does not cover later reads and writes; without this a stalled server could
  // block the caller indefinitely.
  redisSetTimeout(context_, kTimeout);
  reachable_ = true;
  return context_;
}

// A hiredis context cannot be used again after an I/O error, and replies left unread on it would
// be taken for answers to later commands, so the whole context goes.
void RedisDirectory::Lost() {
  if (context_) redisFree(context_);
  context_ = nullptr;
  reachable_ = false;
}

bool RedisDirectory::Publish(const DirectoryEndpoint& self, const std::vector<std::string>& rooms) {
  redisContext* c = Connected();
  if (!c) return false;
  const std::string key = prefix_ + "endpoint:" + self.id;
  // Pipelined: every command is sent, then every reply read.
  size_t sent = 0;
  redisAppendCommand(c, "SADD %s %s", (prefix_ + "endpoints").c_str(), self.id.c_str());
  // (hiredis formats only the plain integer sizes: no %zu.)
  redisAppendCommand(c, "HSET %s rooms %llu players %llu joinable %llu", key.c_str(),
                     static_cast<unsigned long long>(self.rooms), static_cast<unsigned long long>(self.players),
                     static_cast<unsigned long long>(self.joinable));
  redisAppendCommand(c, "PEXPIRE %s %lld", key.c_str(), kExpiryMs);
  // This has to match the commands appended: reading too few replies leaves some for the next
  // command, reading too many waits for the timeout. Two rooms make 3 + 2 = 5.
  sent += 3;
  for (const std::string& room : rooms) {
    // Without NX, so this also restores a room key that expired while the endpoint could not
    // publish.
    redisAppendCommand(c, "SET %s %s PX %lld", (prefix_ + "room:" + room).c_str(), self.id.c_str(), kExpiryMs);
    ++sent;
  }
  for (size_t i = 0; i < sent; ++i) {
    void* reply = nullptr;
    if (redisGetReply(c, &reply) != REDIS_OK) {
      Lost();
      return false;
    }
    Reply r(reply);
  }
  return true;
}

std::optional<bool> RedisDirectory::Claim(const std::string& room, const std::string& endpoint) {
  redisContext* c = Connected();
  if (!c) return std::nullopt;
  const std::string key = prefix_ + "room:" + room;
  // Setting the name and its expiry in one command means a claim cannot be left behind without an
  // expiry.
  Reply set(redisCommand(c, "SET %s %s NX PX %lld", key.c_str(), endpoint.c_str(), kExpiryMs));
  if (!set.r) {
    Lost();
    return std::nullopt;
  }
  if (!set.ok()) return std::nullopt;
  // Nil means the name is held already. A claim by its present holder succeeds again, which lets
  // an endpoint redeem a ticket for a room that was claimed for it beforehand.
  if (set.isNil()) {
    Reply holder(redisCommand(c, "GET %s", key.c_str()));
    if (!holder.r) {
      Lost();
      return std::nullopt;
    }
    return holder.str() == endpoint;
  }
  // Counted at once, so that rooms made faster than the endpoints publish still spread.
  Reply count(redisCommand(c, "HINCRBY %s rooms 1", (prefix_ + "endpoint:" + endpoint).c_str()));
  // The name is claimed by now, so a lost count does not undo the result; the endpoint's next
  // publish writes its full count anyway.
  if (!count.r) Lost();
  return true;
}

void RedisDirectory::Release(const std::string& room, const std::string& endpoint) {
  redisContext* c = Connected();
  if (!c) return;
  // Comparing and deleting in one script leaves no gap in which the name could pass to another
  // endpoint and then be deleted from under it.
  static const char* kDeleteIfOurs =
      "if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) else return 0 end";
  Reply r(redisCommand(c, "EVAL %s 1 %s %s", kDeleteIfOurs, (prefix_ + "room:" + room).c_str(), endpoint.c_str()));
  if (!r.r) Lost();
}

std::optional<DirectoryEndpoint> RedisDirectory::ReadEndpoint(const std::string& id) {
  redisContext* c = Connected();
  if (!c) return std::nullopt;
  Reply r(redisCommand(c, "HMGET %s rooms players joinable", (prefix_ + "endpoint:" + id).c_str()));
  if (!r.r) {
    Lost();
    return std::nullopt;
  }
  // For a missing key HMGET answers an array of nils, not an error, so the first field's type
  // shows whether the hash still exists.
  if (r.r->type != REDIS_REPLY_ARRAY || r.r->elements != 3 || r.r->element[0]->type != REDIS_REPLY_STRING)
    return std::nullopt;  // expired: the endpoint is gone
  return DirectoryEndpoint{id, Count(r.r->element[0]), Count(r.r->element[1]), Count(r.r->element[2])};
}

std::optional<DirectoryEndpoint> RedisDirectory::Locate(const std::string& room) {
  redisContext* c = Connected();
  if (!c) return std::nullopt;
  Reply holder(redisCommand(c, "GET %s", (prefix_ + "room:" + room).c_str()));
  if (!holder.r) {
    Lost();
    return std::nullopt;
  }
  const std::string id = holder.str();
  if (id.empty()) return std::nullopt;
  return ReadEndpoint(id);
}

std::vector<DirectoryEndpoint> RedisDirectory::Endpoints() {
  std::vector<DirectoryEndpoint> out;
  redisContext* c = Connected();
  if (!c) return out;
  std::vector<std::string> ids;
  {
    Reply members(redisCommand(c, "SMEMBERS %s", (prefix_ + "endpoints").c_str()));
    if (!members.r) {
      Lost();
      return out;
    }
    if (members.r->type == REDIS_REPLY_ARRAY)
      for (size_t i = 0; i < members.r->elements; ++i)
        if (members.r->element[i]->type == REDIS_REPLY_STRING)
          ids.emplace_back(members.r->element[i]->str, members.r->element[i]->len);
  }
  for (const std::string& id : ids) {
    if (std::optional<DirectoryEndpoint> e = ReadEndpoint(id)) {
      out.push_back(*e);
    } else if (context_) {
      // ReadEndpoint gives nothing both for an expired hash and for a broken connection. Asking
      // for a live context_ first keeps an outage from emptying the set.
      Reply gone(redisCommand(context_, "SREM %s %s", (prefix_ + "endpoints").c_str(), id.c_str()));
    }
  }
  return out;
}

}  // namespace hb::net

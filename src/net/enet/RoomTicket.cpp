/*
 * Makes and checks signed tickets that hand a room operation from one endpoint to another. Sign
 * lays the fields out behind a version byte and appends an HMAC-SHA256 of those bytes under the
 * secret; Check recomputes it before it parses anything, then tests the endpoint and the expiry.
 * Both ends need the same secret, whether it comes from the constructor, a file or the random
 * generator, and the field order in the two methods has to stay identical.
 */
#include "net/enet/RoomTicket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "net/protocol/Wire.h"

namespace hb::net {

namespace {
constexpr uint8_t kTicketVersion = 1;
constexpr size_t kMacBytes = 32;
constexpr size_t kMinSecretBytes = 16;

// Sent as two 32-bit halves, the high one first, and GetU64 joins them in that order: 0x100000002
// travels as 1 and then 2.
void PutU64(ByteWriter& w, uint64_t v) {
  w.VarU32(static_cast<uint32_t>(v >> 32));
  w.VarU32(static_cast<uint32_t>(v));
}
bool GetU64(ByteReader& r, uint64_t& v) {
  uint32_t high = 0, low = 0;
  if (!r.VarU32(high) || !r.VarU32(low)) return false;
  v = (uint64_t{high} << 32) | low;
  return true;
}
}  // namespace

TicketSigner::TicketSigner(std::string secret) : secret_(std::move(secret)) {
  if (secret_.size() < kMinSecretBytes) throw std::invalid_argument("a ticket secret needs at least 16 bytes");
}

TicketSigner TicketSigner::WithRandomSecret() {
  std::string secret(32, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), static_cast<int>(secret.size())) != 1)
    throw std::runtime_error("no random bytes for the ticket secret");
  return TicketSigner(std::move(secret));
}

std::optional<TicketSigner> TicketSigner::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the ticket secret file " + path;
    return std::nullopt;
  }
  std::stringstream s;
  s << in.rdbuf();
  std::string secret = s.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  // Tested after the line ends are gone, so 15 characters and a newline do not pass. Returning
  // here also keeps the constructor from throwing.
  if (secret.size() < kMinSecretBytes) {
    if (error) *error = "the ticket secret file " + path + " holds fewer than 16 bytes";
    return std::nullopt;
  }
  return TicketSigner(std::move(secret));
}

uint64_t TicketSigner::WallMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string TicketSigner::Mac(const std::string& body) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()), reinterpret_cast<const unsigned char*>(body.data()),
       body.size(), mac, &length);
  return std::string(reinterpret_cast<const char*>(mac), length);
}

std::string TicketSigner::Sign(const RoomTicket& t) const {
  ByteBuffer bytes;
  ByteWriter w(bytes);
  w.U8(kTicketVersion);
  w.U8(static_cast<uint8_t>(t.operation));
  w.Str(t.room, limits::kMaxNameBytes);
  w.U8(t.options.maxPlayers);
  w.Bool(t.options.listed);
  w.Bool(t.options.open);
  w.Str(t.endpoint, limits::kMaxNameBytes);
  PutU64(w, t.expiresAtMs);
  std::string body(bytes.begin(), bytes.end());
  return body + Mac(body);
}

std::optional<RoomTicket> TicketSigner::Check(const std::string& ticket, const std::string& self, uint64_t nowMs,
                                              std::string* why) const {
  auto fail = [&](const char* reason) -> std::optional<RoomTicket> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // At least one body byte must precede the 32 MAC bytes; without this test the subtraction below
  // could wrap around.
  if (ticket.size() <= kMacBytes) return fail("not a ticket");
  const std::string body = ticket.substr(0, ticket.size() - kMacBytes);
  const std::string mac = Mac(body);
  // The comparison takes the same time wherever the bytes differ, so timing tells nothing about
  // the right MAC. Parsing starts only once the MAC matches.
  if (CRYPTO_memcmp(mac.data(), ticket.data() + body.size(), kMacBytes) != 0) return fail("its signature does not hold");
  ByteReader r({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
  RoomTicket t;
  uint8_t version = 0;
  if (!r.U8(version) || version != kTicketVersion) return fail("another ticket version");
  if (!r.Enum(t.operation, 3) || !r.Str(t.room, limits::kMaxNameBytes) || !r.U8(t.options.maxPlayers) ||
      !r.Bool(t.options.listed) || !r.Bool(t.options.open) || !r.Str(t.endpoint, limits::kMaxNameBytes) ||
      !GetU64(r, t.expiresAtMs) || !r.atEnd())
    return fail("it is malformed");
  if (t.endpoint != self) return fail("it is for another endpoint");
  // The last millisecond still counts: a ticket expiring at 5000 passes at 5000 and fails at 5001.
  if (nowMs > t.expiresAtMs) return fail("it has expired");
  return t;
}

}  // namespace hb::net

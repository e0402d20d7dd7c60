// libFuzzer target for the message decoder: any bytes, as a client or a service message.
// Decoding never crashes or reads outside its input (AddressSanitizer watches), and whatever
// decodes encodes again and decodes to the same message.
//
// Built and run by scripts/fuzz-codec. With HB_FUZZ_WRITE_SEEDS=<dir> it first writes one
// encoded sample of every message kind there, as a starting corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/protocol/Codec.h"

namespace {

using namespace hb;
using namespace hb::net;

template <typename Message>
void CheckRoundTrip(const uint8_t* data, size_t size) {
  Message decoded;
  if (!Codec::Decode({data, size}, decoded)) return;
  ByteBuffer again;
  if (!Codec::Encode(decoded, again)) {
    std::fprintf(stderr, "decoded %s does not encode again\n", MessageName(decoded));
    std::abort();
  }
  Message twice;
  if (!Codec::Decode(again, twice) || !(twice == decoded)) {
    std::fprintf(stderr, "%s changes in a round trip\n", MessageName(decoded));
    std::abort();
  }
}

std::vector<ClientMessage> ClientSeeds() {
  return {Hello{kProtocolVersion, "Alice"},
          Hello{static_cast<uint16_t>(kProtocolVersion + 1), "Future"},
          CreateRoom{"123456", {4, false, true}},
          JoinRoom{"654321"},
          JoinRandomRoom{},
          LeaveRoom{},
          RemovePlayer{3},
          SetRoomFlags{false, std::nullopt},
          SetNickname{"Bob"},
          SetPlayerProperties{2, {{"isPlayerReady", true}, {"playerselectionmodel", int32_t{70}}}},
          RpcCall{1005, 3, RpcTarget::AllBuffered, "DropItem", {std::string("axe"), Vec3{1, 2, 3}, int32_t{-7}, 0.5f, false}},
          SpawnRequest{2001, 1, "Player", {1, 2, 3}, {0, 0, 0, 1}},
          LoadScene{-1, "SchoolSun"},
          StateUpdate{2001, 4, 99, true, {1, 2, 3}, {0, 0, 0, 1}, true, {{"Speed", 2.5f}, {"Crouch", true}}},
          Ping{77}};
}

std::vector<ServerMessage> ServerSeeds() {
  PlayerInfo host{1, "Alice", {{"isPlayerReady", true}}, true};
  return {Connected{"local"},
          Disconnected{DisconnectCause::Kicked, "flood"},
          JoinedRoom{{"123456", {4, true, true}, 1, 1, "Garage"}, 2, {host}},
          OperationFailed{RoomOperation::Join, error_code::kRoomFull, "full"},
          PlayerEntered{host},
          PlayerLeft{1, 2},
          PropertiesUpdated{1, {{"playerselectionmodel", int32_t{63}}}},
          NicknameChanged{1, "A"},
          RoomFlagsChanged{false, false},
          RelayedRpc{2, {7, 0, RpcTarget::All, "AddKeyRPC", {int32_t{5}}}},
          RelayedSpawn{2, {2001, 0, "Player", {4, 5, 6}, {0, 0, 0, 1}}},
          SceneChanged{1, 3, 1, "Garage"},
          RelayedState{2, {2001, 3, 50, true, {1, 1, 1}, {0, 0, 0, 1}, false, {}}},
          LeftRoom{LeaveCause::Removed},
          Pong{77}};
}

template <typename Message>
void WriteSeeds(const std::string& dir, const char* prefix, const std::vector<Message>& seeds) {
  ByteBuffer bytes;
  for (size_t i = 0; i < seeds.size(); ++i) {
    if (!Codec::Encode(seeds[i], bytes)) continue;
    const std::string path = dir + "/" + prefix + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("HB_FUZZ_WRITE_SEEDS")) {
    WriteSeeds(dir, "client-", ClientSeeds());
    WriteSeeds(dir, "server-", ServerSeeds());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRoundTrip<ClientMessage>(data, size);
  CheckRoundTrip<ServerMessage>(data, size);
  return 0;
}

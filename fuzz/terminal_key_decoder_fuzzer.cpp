// Fuzzes the terminal key decoder with arbitrary bytes in arbitrary reads and pauses. Checks that
// no key is malformed, that no byte yields more than one key, that nothing stays pending after its
// deadline, and that how the bytes are split into reads never changes the keys.
//
// Input: a sequence of chunks, each a header byte (low 5 bits: length, high 3 bits: pause before
// the read in steps of 10 ms, some beyond the Esc timeout) followed by that many bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "pc/keyboard/terminal_key_decoder.h"

namespace {

using pc::KeyEvent;
using pc::Micros;
using pc::TerminalKeyDecoder;

struct Read {
  std::span<const std::uint8_t> bytes;
  Micros pause;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckKeys(const std::vector<KeyEvent>& keys, std::size_t byte_count) {
  Check(keys.size() <= byte_count);
  for (const KeyEvent& key : keys) {
    switch (key.kind) {
      case KeyEvent::Kind::Character: Check(key.code != 0); break;  // 0 would announce a scan code
      case KeyEvent::Kind::Extended: Check(key.code != 0); break;
      case KeyEvent::Kind::Break: Check(key.code == 0); break;
    }
  }
}

// Decodes as a terminal host does: before each read, resolve a timeout that has passed.
void DecodeWithPauses(const std::vector<Read>& reads, std::size_t byte_count) {
  TerminalKeyDecoder decoder;
  std::vector<KeyEvent> keys;
  Micros now = 0;
  for (const Read& read : reads) {
    now += read.pause;
    if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now) {
      decoder.Expire(now, keys);
      Check(!decoder.Deadline());
    }
    decoder.Feed(read.bytes, now, keys);
    if (const auto deadline = decoder.Deadline(); deadline && !read.bytes.empty()) {
      Check(*deadline == now + TerminalKeyDecoder::kPendingTimeout);
    }
  }
  if (const auto deadline = decoder.Deadline()) decoder.Expire(*deadline, keys);
  Check(!decoder.Deadline());
  CheckKeys(keys, byte_count);
}

// The same bytes in these reads or in one read, with no timeout between: the same keys.
void CheckSplitDoesNotMatter(const std::vector<Read>& reads, const std::vector<std::uint8_t>& all) {
  TerminalKeyDecoder split;
  std::vector<KeyEvent> split_keys;
  for (const Read& read : reads) split.Feed(read.bytes, 0, split_keys);

  TerminalKeyDecoder whole;
  std::vector<KeyEvent> whole_keys;
  whole.Feed(all, 0, whole_keys);

  Check(split_keys == whole_keys);
  Check(split.Deadline() == whole.Deadline());
  split.Expire(TerminalKeyDecoder::kPendingTimeout, split_keys);
  whole.Expire(TerminalKeyDecoder::kPendingTimeout, whole_keys);
  Check(split_keys == whole_keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Read> reads;
  std::vector<std::uint8_t> all;
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t header = data[at++];
    const std::size_t length = std::min<std::size_t>(header & 0x1F, size - at);
    reads.push_back({{data + at, length}, Micros{header >> 5} * 10'000});
    all.insert(all.end(), data + at, data + at + length);
    at += length;
  }
  DecodeWithPauses(reads, all.size());
  CheckSplitDoesNotMatter(reads, all);
  return 0;
}

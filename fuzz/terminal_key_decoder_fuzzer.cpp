// Fuzzes the terminal key decoder with arbitrary bytes in arbitrary reads and pauses, as UTF-8 and
// as 8-bit input. Checks that no key is malformed, that no byte yields more than one key, that
// nothing stays pending after its deadline, that how the bytes are split into reads never changes
// the keys, and that any bytes inside a terminal string vanish with it.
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
using Encoding = TerminalKeyDecoder::Encoding;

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
void DecodeWithPauses(const std::vector<Read>& reads, std::size_t byte_count, Encoding encoding) {
  TerminalKeyDecoder decoder(encoding);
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
void CheckSplitDoesNotMatter(const std::vector<Read>& reads, const std::vector<std::uint8_t>& all,
                             Encoding encoding) {
  TerminalKeyDecoder split(encoding);
  std::vector<KeyEvent> split_keys;
  for (const Read& read : reads) split.Feed(read.bytes, 0, split_keys);

  TerminalKeyDecoder whole(encoding);
  std::vector<KeyEvent> whole_keys;
  whole.Feed(all, 0, whole_keys);

  Check(split_keys == whole_keys);
  Check(split.Deadline() == whole.Deadline());
  split.Expire(TerminalKeyDecoder::kPendingTimeout, split_keys);
  whole.Expire(TerminalKeyDecoder::kPendingTimeout, whole_keys);
  Check(split_keys == whole_keys);
}

// The bytes as the body of an OSC string, without the bytes that could end it (BEL, Esc, and ST as
// a C1 control): the whole string yields no key and leaves nothing pending.
void CheckStringBodyNeverLeaks(const std::vector<std::uint8_t>& all, Encoding encoding) {
  std::vector<std::uint8_t> string = {0x1B, ']'};
  for (const std::uint8_t byte : all) {
    if (byte != 0x07 && byte != 0x1B && byte != 0x9C) string.push_back(byte);
  }
  string.push_back(0x07);
  TerminalKeyDecoder decoder(encoding);
  std::vector<KeyEvent> keys;
  decoder.Feed(string, 0, keys);
  Check(keys.empty());
  Check(!decoder.Deadline());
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
  for (const Encoding encoding : {Encoding::Utf8, Encoding::EightBit}) {
    DecodeWithPauses(reads, all.size(), encoding);
    CheckSplitDoesNotMatter(reads, all, encoding);
    CheckStringBodyNeverLeaks(all, encoding);
  }
  return 0;
}

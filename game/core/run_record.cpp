/*
 * Packs a run into two byte strings and unpacks them again: the inputs hold the starting state,
 * frame lengths, events and steering, and the path holds the timer marks, positions and rotations.
 * Encode appends through Writer and then seals both strings; Decode checks the seals, then reads
 * the parts through Reader in exactly the order they were written, throwing RunRecordError on bad
 * data. Steering is read before the path because it sets the number of steps that the path must
 * match. Level, final time and stars are not in the bytes, and Decode leaves those fields alone.
 */
#include "game/core/run_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/time/frame_grid.h"
#include "engine/time/time.h"

namespace qv {
namespace {

// The bits of a number as another type of the same size (the browser
// build's library has no std::bit_cast).
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

constexpr std::uint8_t inputsMagic[4] = {'Q', 'V', 'R', 'I'};
// It differs from the inputs' mark in its last byte, so the two strings cannot be taken for each
// other.
constexpr std::uint8_t pathMagic[4] = {'Q', 'V', 'R', 'P'};
// Far beyond any run a player makes (two days of frames), so that a damaged
// count cannot ask for the memory of the machine.
constexpr std::uint64_t mostFrames = 10'000'000;
constexpr std::uint64_t mostSteps = 10'000'000;
constexpr std::uint64_t mostEvents = 1'000'000;

// Steering flags, one byte per step; a byte with the top bit set stands for
// the next 1 … 128 steps, each like the step before it with nothing changed.
constexpr std::uint8_t steeredBit = 1 << 0;
// A set bit means that its value follows the flags byte. The values come in the order of the bits:
// h, v, cameraX, cameraY, the two speeds, the rotation.
constexpr std::uint8_t hBit = 1 << 1;
constexpr std::uint8_t vBit = 1 << 2;
constexpr std::uint8_t cameraXBit = 1 << 3;
constexpr std::uint8_t cameraYBit = 1 << 4;
constexpr std::uint8_t speedBit = 1 << 5;
constexpr std::uint8_t rotationBit = 1 << 6;
constexpr std::uint8_t repeatBit = 1 << 7;
// Seven bits are left beside repeatBit and they hold the count less one, 0 to 127.
constexpr std::uint32_t longestRepeat = 128;

// Rotations as their three smallest components, 10 bits each, and which one
// was left out.
constexpr float componentRange = 0.70710678f;
// The largest 10-bit number, so that 0 … 1 maps onto 0 … 1023.
constexpr float componentSteps = 1023;

// Appends to a vector it does not own, which must outlive it. Fixed-size numbers go out lowest
// byte first by shifting, so the bytes do not depend on the machine's own byte order.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Bytes(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out_.push_back(data[i]);
  }
  // Seven bits a byte, lowest first, with the top bit saying that more follow. 300 is written as
  // AC 02: its low seven bits are 2C, marked with 80, and 300 >> 7 is 2.
  void Varint(std::uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(value));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. Without this, -1 would take ten bytes.
  void Signed(std::int64_t value) {
    Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  void Fixed32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Fixed64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Float(float value) { Fixed32(BitCast<std::uint32_t>(value)); }
  void Double(double value) { Fixed64(BitCast<std::uint64_t>(value)); }
  // The bits that differ from the last value: few for a value that moved a little.
  void ChangedFloat(float value, float last) {
    // An unchanged value costs one byte, a 0. A difference in just the lowest bits is short too,
    // while a change of sign sets bit 31 and takes five bytes. No precision is lost either way.
    Varint(BitCast<std::uint32_t>(value) ^ BitCast<std::uint32_t>(last));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads from a vector it does not own, which must outlive it. Byte and the fixed-size reads call
// Need first, so at_ never passes the end, and a failure throws with the part's name and the
// position reached.
class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& in, const char* part) : in_(in), part_(part) {}
  bool AtEnd() const { return at_ == in_.size(); }
  std::size_t Left() const { return in_.size() - at_; }
  std::uint8_t Byte() {
    Need(1);
    return in_[at_++];
  }
  // The reverse of Writer::Varint: AC 02 gives 2C + (2 << 7) = 44 + 256 = 300. Ten bytes cover 64
  // bits, so a tenth that still announces another is refused.
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return value;
    }
    Fail("a number runs on too long");
  }
  std::int64_t Signed() {
    const std::uint64_t z = Varint();
    // Undoes the folding: 5 has its low bit set, so 5 >> 1 = 2 is combined with -1 and gives -3.
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
  }
  std::uint32_t Fixed32() {
    Need(4);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in_[at_++]) << (8 * i);
    return value;
  }
  std::uint64_t Fixed64() {
    Need(8);
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(in_[at_++]) << (8 * i);
    return value;
  }
  float Float() { return BitCast<float>(Fixed32()); }
  double Double() { return BitCast<double>(Fixed64()); }
  float ChangedFloat(float last) {
    const std::uint64_t bits = Varint();
    if (bits > 0xFFFFFFFFu) Fail("a change of a value is no 32-bit pattern");
    return BitCast<float>(static_cast<std::uint32_t>(bits) ^ BitCast<std::uint32_t>(last));
  }
  // Callers size their vectors by this number, so the limit has to be checked before it is handed
  // back.
  std::uint64_t Count(std::uint64_t most, const char* what) {
    const std::uint64_t count = Varint();
    if (count > most) Fail(std::string("too many ") + what);
    return count;
  }
  void Magic(const std::uint8_t (&magic)[4]) {
    for (std::uint8_t expected : magic) {
      if (Byte() != expected) Fail("not a recorded run");
    }
    // The version follows the mark, and one that differs from the present version is refused: the
    // layout of the rest is not known to fit.
    if (const std::uint8_t version = Byte(); version != RunRecord::version) {
      Fail("a recorded run of version " + std::to_string(version) + ", not " + std::to_string(RunRecord::version));
    }
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw RunRecordError(std::string(part_) + " at byte " + std::to_string(at_) + ": " + what);
  }

 private:
  void Need(std::size_t bytes) const {
    // Comparing with what is left, rather than adding to at_, leaves no sum that could overflow.
    if (Left() < bytes) Fail("the bytes end too soon");
  }
  const std::vector<std::uint8_t>& in_;
  std::size_t at_ = 0;
  const char* part_;
};

// Each byte string ends in a checksum of the rest: a damaged run is refused,
// not shown as some other run.
std::uint32_t Checksum(const std::uint8_t* data, std::size_t size) {
  // This is the 32-bit FNV-1a hash. Changing either constant or the order of the two operations
  // would make stored runs fail in Unseal.
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

void Seal(std::vector<std::uint8_t>& bytes) {
  // The checksum is worked out before Fixed32 appends it, so it covers just the bytes before it.
  // Nothing may be added after sealing, since Unseal looks for it in the last four bytes.
  Writer(bytes).Fixed32(Checksum(bytes.data(), bytes.size()));
}

// The bytes without their checksum, once it matches.
std::vector<std::uint8_t> Unseal(const std::vector<std::uint8_t>& bytes, const char* part) {
  if (bytes.size() < 4) throw RunRecordError(std::string(part) + ": too short to be a recorded run");
  const std::size_t body = bytes.size() - 4;
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(bytes[body + i]) << (8 * i);
  if (stored != Checksum(bytes.data(), body)) throw RunRecordError(std::string(part) + ": damaged (its checksum does not match)");
  // The checksum is cut off so that Reader::AtEnd can tell whether the contents were read to their
  // exact end.
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(body)};
}

// Equality of bits is stricter than ==: 0 and -0 differ, so the sign survives, and a NaN equals
// itself.
bool SameBits(float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }

// ---- Frames and events --------------------------------------------------------

bool SameLength(double a, double b) { return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b); }

// A run of equal lengths is one number: its length on the grid as a step
// from the run before it, and how long it runs (up to three frames in the
// same number); a jittery display costs a byte a frame. Lengths off the grid
// are kept as they were.
constexpr std::uint64_t lengthAsIs = 0;
// The two low bits of a head hold 0, 1 or 2 for runs of one, two or three frames. The value 3 says
// that the run is longer and that its length less four follows.
constexpr std::uint64_t runInline = 3;

std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t UnZigZag(std::uint64_t z) { return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1); }

// Five equal frames of 10 ticks at the start give the count 5, then a step of 10, folded to 20 and
// raised to tag 21, so the head is 21 << 2 | 3 = 87; then comes 5 - 3 - 1 = 1. ReadFrames takes 87
// apart into tag 21 and code 3, and gets 10 ticks and a run of 3 + 1 + 1 = 5.
void WriteFrames(Writer& out, const std::vector<double>& frames) {
  out.Varint(frames.size());
  std::int64_t lastTicks = 0;
  for (std::size_t i = 0; i < frames.size();) {
    std::size_t run = 1;
    while (i + run < frames.size() && SameLength(frames[i + run], frames[i])) ++run;
    const std::optional<std::int64_t> ticks = FrameGrid::TicksOf(frames[i]);
    // The 1 added keeps tag 0 free for lengths off the grid; a step of 0 ticks becomes tag 1.
    const std::uint64_t tag = ticks ? ZigZag(*ticks - lastTicks) + 1 : lengthAsIs;
    const std::uint64_t runCode = run <= runInline ? run - 1 : runInline;
    out.Varint(tag << 2 | runCode);
    if (runCode == runInline) out.Varint(run - runInline - 1);
    // A length off the grid leaves lastTicks as it was. ReadFrames does the same, and the two must
    // agree or the lengths after it would come out wrong.
    if (ticks) {
      lastTicks = *ticks;
    } else {
      out.Double(frames[i]);
    }
    i += run;
  }
}

void ReadFrames(Reader& in, std::vector<double>& frames) {
  const std::uint64_t count = in.Count(mostFrames, "frames");
  frames.clear();
  frames.reserve(count);
  std::int64_t lastTicks = 0;
  while (frames.size() < count) {
    const std::uint64_t head = in.Varint();
    const std::uint64_t runCode = head & 3;
    const std::uint64_t tag = head >> 2;
    const std::uint64_t run = runCode < runInline ? runCode + 1 : runInline + 1 + in.Varint();
    // Checked before the insert, so a long run cannot grow the vector past the count that was
    // limited above.
    if (run > count - frames.size()) in.Fail("a run of frames beyond their count");
    double length = 0;
    if (tag == lengthAsIs) {
      length = in.Double();
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // as well.
      if (!(length >= 0 && length < 1e6)) in.Fail("a frame of no sensible length");
    } else {
      lastTicks += UnZigZag(tag - 1);
      if (lastTicks < 0 || lastTicks > 1'000'000'000) in.Fail("a frame of no sensible length");
      length = FrameGrid::Length(lastTicks);
    }
    frames.insert(frames.end(), run, length);
  }
}

void WriteEvents(Writer& out, const std::vector<RunEventAt>& events) {
  out.Varint(events.size());
  std::uint32_t last = 0;
  for (const RunEventAt& at : events) {
    // Frames are stored as steps from the event before: events in frames 3, 3 and 10 are written
    // as 3, 0 and 7. The events must therefore be in frame order, as the subtraction is unsigned.
    out.Varint(at.frame - last);
    out.Byte(static_cast<std::uint8_t>(at.event));
    last = at.frame;
  }
}

// `frames` is the number of frames already decoded, so ReadFrames has to come first. An event must
// fall in one of them, or playback would never reach it.
void ReadEvents(Reader& in, std::vector<RunEventAt>& events, std::size_t frames) {
  const std::uint64_t count = in.Count(mostEvents, "events");
  events.clear();
  std::uint64_t frame = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    frame += in.Varint();
    if (frame >= frames) in.Fail("an event after the last frame");
    const std::uint8_t kind = in.Byte();
    // Checked before the cast, so that no value outside the enumeration gets into the record.
    if (kind >= runEventCount) in.Fail("an event of unknown kind");
    events.push_back({static_cast<std::uint32_t>(frame), static_cast<RunEvent>(kind)});
  }
}

// ---- Steering -------------------------------------------------------------------

std::uint8_t SteeringFlags(const Steering& now, const Steering& last) {
  // On a step the controller did not run the other fields are ignored, so whatever they hold is
  // not stored.
  if (!now.steered) return 0;
  std::uint8_t flags = steeredBit;
  if (!SameBits(now.h, last.h)) flags |= hBit;
  if (!SameBits(now.v, last.v)) flags |= vBit;
  if (!SameBits(now.cameraX, last.cameraX)) flags |= cameraXBit;
  if (!SameBits(now.cameraY, last.cameraY)) flags |= cameraYBit;
  if (!SameBits(now.moveSpeed, last.moveSpeed) || !SameBits(now.angularVelocity, last.angularVelocity)) {
    flags |= speedBit;
  }
  // A rotation is not compared with an earlier one: where there is one, it is written in full.
  if (now.cameraRotation) flags |= rotationBit;
  return flags;
}

// If the first step is steered and changes h alone, its flags byte is 1 | 2 = 3, followed by the
// changed h. Three more steps just like it have flags 1, which equals the last steered bit, so
// they become the single byte 80 | 2 = 82 in hexadecimal.
void WriteSteering(Writer& out, const std::vector<RunStep>& steps) {
  out.Varint(steps.size());
  Steering last;
  std::uint8_t lastFlags = 0;
  for (std::size_t i = 0; i < steps.size();) {
    const Steering& now = steps[i].steering;
    const std::uint8_t flags = SteeringFlags(now, last);
    // Nothing new: count how many steps in a row are just like it.
    if (flags == (lastFlags & steeredBit) && i > 0) {
      std::uint32_t run = 1;
      // `last` stays the same throughout the run, so each step is compared with the values the
      // reader will copy. A longer stretch goes on in another repeat byte.
      while (run < longestRepeat && i + run < steps.size() &&
             SteeringFlags(steps[i + run].steering, last) == flags) {
        ++run;
      }
      out.Byte(static_cast<std::uint8_t>(repeatBit | (run - 1)));
      i += run;
      continue;
    }
    out.Byte(flags);
    if (flags & hBit) out.ChangedFloat(now.h, last.h);
    if (flags & vBit) out.ChangedFloat(now.v, last.v);
    if (flags & cameraXBit) out.ChangedFloat(now.cameraX, last.cameraX);
    if (flags & cameraYBit) out.ChangedFloat(now.cameraY, last.cameraY);
    if (flags & speedBit) {
      out.Float(now.moveSpeed);
      out.Float(now.angularVelocity);
    }
    if (flags & rotationBit) {
      for (float component : {now.cameraRotation->w, now.cameraRotation->x, now.cameraRotation->y,
                              now.cameraRotation->z}) {
        out.Float(component);
      }
    }
    // A step without steering leaves `last` alone, so the next steered step is stored as changes
    // from the last steered one, however long the gap.
    if (now.steered) {
      last = now;
      // The rotation is cleared because a repeat byte must not bring it back. A step that has one
      // carries rotationBit, so it never joins a repeat.
      last.cameraRotation.reset();
    }
    lastFlags = flags;
    ++i;
  }
}

void ReadSteering(Reader& in, std::vector<RunStep>& steps) {
  const std::uint64_t count = in.Count(mostSteps, "steps");
  // Gives the vector its full size with default steps; ReadPath later fills in the rest of the
  // same entries.
  steps.assign(count, RunStep{});
  Steering last;
  bool lastSteered = false;
  for (std::size_t i = 0; i < count;) {
    const std::uint8_t flags = in.Byte();
    if (flags & repeatBit) {
      // Hexadecimal 82 without its top bit is 2, which stands for three steps.
      const std::uint32_t run = (flags & ~repeatBit) + 1u;
      // The first step has none before it to repeat, and a run past the count would write beyond
      // the vector.
      if (i == 0 || run > count - i) in.Fail("steps repeated beyond their count");
      for (std::uint32_t r = 0; r < run; ++r, ++i) {
        // Repeats of a step without steering keep the default steering that assign gave them.
        if (lastSteered) steps[i].steering = last;
      }
      continue;
    }
    Steering& now = steps[i].steering;
    if (flags & steeredBit) {
      // Starting from the last steered values means that fields without a bit carry over
      // unchanged.
      now = last;
      now.steered = true;
      if (flags & hBit) now.h = in.ChangedFloat(last.h);
      if (flags & vBit) now.v = in.ChangedFloat(last.v);
      if (flags & cameraXBit) now.cameraX = in.ChangedFloat(last.cameraX);
      if (flags & cameraYBit) now.cameraY = in.ChangedFloat(last.cameraY);
      if (flags & speedBit) {
        now.moveSpeed = in.Float();
        now.angularVelocity = in.Float();
      }
      if (flags & rotationBit) {
        Quat q;
        q.w = in.Float();
        q.x = in.Float();
        q.y = in.Float();
        q.z = in.Float();
        now.cameraRotation = q;
      }
      last = now;
      last.cameraRotation.reset();
    } else if (flags != 0) {
      in.Fail("steering changed on a step the controller did not run");
    }
    lastSteered = (flags & steeredBit) != 0;
    ++i;
  }
}

// ---- Path ---------------------------------------------------------------------------

std::int32_t Millimetres(float metres) {
  const double mm = std::round(static_cast<double>(metres) / RunRecord::positionStep);
  // Clamped before the cast, because a double outside the range of the integer has no defined
  // result. The limit of 2,000,000,000 is also the one ReadPath accepts.
  return static_cast<std::int32_t>(std::clamp(mm, -2.0e9, 2.0e9));
}

// The low two bits name the largest component, which is left out, and the other three take ten
// bits each, 32 in all. q and -q are the same rotation, so the sign is turned to make the missing
// component positive. The identity leaves out w, and its zeros become 0.5 * 1023 = 511.5, rounded
// to 512.
std::uint32_t PackRotation(Quat q) {
  q = glm::normalize(q);
  const float parts[4] = {q.w, q.x, q.y, q.z};
  int largest = 0;
  for (int i = 1; i < 4; ++i) {
    if (std::abs(parts[i]) > std::abs(parts[largest])) largest = i;
  }
  const float sign = parts[largest] < 0 ? -1.0f : 1.0f;
  std::uint32_t packed = static_cast<std::uint32_t>(largest);
  int shift = 2;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    // With the largest left out, no other component can exceed componentRange in size; the clamp
    // catches what rounding adds.
    const float unit = std::clamp((parts[i] * sign / componentRange + 1) / 2, 0.0f, 1.0f);
    packed |= static_cast<std::uint32_t>(std::lround(unit * componentSteps)) << shift;
    shift += 10;
  }
  return packed;
}

Quat UnpackRotation(std::uint32_t packed) {
  const int largest = static_cast<int>(packed & 3);
  float parts[4] = {};
  float sum = 0;
  int shift = 2;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const float unit = static_cast<float>((packed >> shift) & 1023) / componentSteps;
    parts[i] = (unit * 2 - 1) * componentRange;
    sum += parts[i] * parts[i];
    shift += 10;
  }
  // The missing component follows from the unit length. Three stored values at their extremes
  // would sum to about 1.5, so the max keeps the root from a negative number. For the identity the
  // 512s come back as about 0.0007 and w as nearly 1.
  parts[largest] = std::sqrt(std::max(0.0f, 1 - sum));
  return glm::normalize(Quat(parts[0], parts[1], parts[2], parts[3]));
}

void WritePath(Writer& out, const std::vector<RunStep>& steps) {
  out.Varint(steps.size());
  // Two bits a step: the timer counted it; the rotation is the last one.
  std::vector<std::uint8_t> marks((steps.size() * 2 + 7) / 8, 0);
  std::vector<std::uint32_t> rotations;
  std::uint32_t lastRotation = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Step i owns bits 2i and 2i + 1: step 5 uses bits 10 and 11, which are bits 2 and 3 of byte
    // 1.
    if (steps[i].timed) marks[(2 * i) / 8] |= static_cast<std::uint8_t>(1u << ((2 * i) % 8));
    const std::uint32_t rotation = PackRotation(steps[i].rotation);
    // Compared in packed form, so turns too small to change the 32 bits count as no turn. The
    // first step always stores its rotation, even if it packs to the starting 0.
    if (i > 0 && rotation == lastRotation) {
      marks[(2 * i + 1) / 8] |= static_cast<std::uint8_t>(1u << ((2 * i + 1) % 8));
    } else {
      rotations.push_back(rotation);
    }
    lastRotation = rotation;
  }
  out.Bytes(marks.data(), marks.size());
  // Each position from the two before it: a ball in flight or rolling
  // evenly is where it was heading, give or take a few millimetres.
  std::int32_t before[2][3] = {};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::int32_t now[3] = {Millimetres(steps[i].position.x), Millimetres(steps[i].position.y),
                                 Millimetres(steps[i].position.z)};
    for (int axis = 0; axis < 3; ++axis) {
      // Positions of 100, 110 and 121 along an axis are written as 100, 10 and 1: the third guess
      // is 2 * 110 - 100 = 120. The sum is made in 64 bits, as twice the greatest position would
      // not fit in 32.
      const std::int64_t guess = i == 0 ? 0 : i == 1 ? before[1][axis] : 2 * std::int64_t{before[1][axis]} - before[0][axis];
      out.Signed(now[axis] - guess);
      before[0][axis] = before[1][axis];
      before[1][axis] = now[axis];
    }
  }
  for (std::uint32_t rotation : rotations) out.Fixed32(rotation);
}

void ReadPath(Reader& in, std::vector<RunStep>& steps) {
  const std::uint64_t count = in.Varint();
  // `steps` must already have been sized by ReadSteering. Requiring equal counts also bounds the
  // memory for the marks, since this count is read without a limit of its own.
  if (count != steps.size()) in.Fail("the path has " + std::to_string(count) + " steps, the steering " +
                                     std::to_string(steps.size()));
  std::vector<std::uint8_t> marks((count * 2 + 7) / 8);
  for (std::uint8_t& b : marks) b = in.Byte();
  auto mark = [&marks](std::size_t bit) { return (marks[bit / 8] >> (bit % 8)) & 1; };
  std::int64_t before[2][3] = {};
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t now[3];
    for (int axis = 0; axis < 3; ++axis) {
      // It has to be the same guess as in WritePath, made from whole numbers and not from the
      // scaled floats, or errors would build up from step to step.
      const std::int64_t guess = i == 0 ? 0 : i == 1 ? before[1][axis] : 2 * before[1][axis] - before[0][axis];
      now[axis] = guess + in.Signed();
      if (std::abs(now[axis]) > 2'000'000'000) in.Fail("a position beyond the world");
      before[0][axis] = before[1][axis];
      before[1][axis] = now[axis];
    }
    steps[i].position = Vec3{static_cast<float>(now[0]), static_cast<float>(now[1]), static_cast<float>(now[2])} *
                        RunRecord::positionStep;
    steps[i].timed = mark(2 * i);
  }
  Quat last{1, 0, 0, 0};
  // A second pass is needed because the rotations are stored together after the last position.
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && mark(2 * i + 1)) {
      steps[i].rotation = last;
      continue;
    }
    const std::uint32_t packed = in.Fixed32();
    last = steps[i].rotation = UnpackRotation(packed);
  }
}

}  // namespace

const char* RunEventName(RunEvent event) {
  switch (event) {
    case RunEvent::TapToStart: return "TapToStart";
    case RunEvent::Pause: return "Pause";
    case RunEvent::ForcedPause: return "ForcedPause";
    case RunEvent::Resume: return "Resume";
    case RunEvent::Calibrate: return "Calibrate";
  }
  return "?";
}

// As the camera's transform keeps it: normalised.
Quat Steering::CameraRotation() const {
  // A recorded rotation is taken as it is; otherwise it is built from the two angles, with cameraY
  // as the first and cameraX as the second.
  return cameraRotation ? *cameraRotation : glm::normalize(EulerRotation({cameraY, cameraX, 0}));
}

double RunRecord::Seconds() const { return timedSteps * static_cast<double>(TimeState::fixedDeltaTime); }

std::optional<std::uint32_t> RunRecord::TapFrame() const {
  // The first tap counts, should there be more than one. A run without a tap gives nothing, which
  // is not the same as a tap in frame 0.
  for (const RunEventAt& at : events) {
    if (at.event == RunEvent::TapToStart) return at.frame;
  }
  return std::nullopt;
}

EncodedRun Encode(const RunRecord& record) {
  EncodedRun encoded;
  Writer inputs(encoded.inputs);
  inputs.Bytes(inputsMagic, 4);
  inputs.Byte(RunRecord::version);
  inputs.Byte(record.restart ? 1 : 0);
  inputs.Double(record.accumulator);
  inputs.Float(record.timeScale);
  WriteFrames(inputs, record.frames);
  WriteEvents(inputs, record.events);
  WriteSteering(inputs, record.steps);
  Writer path(encoded.path);
  path.Bytes(pathMagic, 4);
  path.Byte(RunRecord::version);
  WritePath(path, record.steps);
  // Sealing comes after the last write to both strings, as the checksum has to cover their full
  // contents.
  Seal(encoded.inputs);
  Seal(encoded.path);
  return encoded;
}

// Both checksums are verified before `record` is touched. After that its fields are filled as they
// are read, so when an exception comes out, `record` may hold a mixture and must not be used.
void Decode(const EncodedRun& encoded, RunRecord& record) {
  const std::vector<std::uint8_t> inputBytes = Unseal(encoded.inputs, "inputs");
  const std::vector<std::uint8_t> pathBytes = Unseal(encoded.path, "path");
  Reader inputs(inputBytes, "inputs");
  inputs.Magic(inputsMagic);
  const std::uint8_t restart = inputs.Byte();
  if (restart > 1) inputs.Fail("the start is neither fresh nor a restart");
  record.restart = restart == 1;
  record.accumulator = inputs.Double();
  if (!(record.accumulator >= 0 && record.accumulator < 1)) inputs.Fail("no physics time left over can be that");
  record.timeScale = inputs.Float();
  if (!(record.timeScale >= 0 && record.timeScale <= 100)) inputs.Fail("no time scale can be that");
  ReadFrames(inputs, record.frames);
  ReadEvents(inputs, record.events, record.frames.size());
  ReadSteering(inputs, record.steps);
  // Bytes left over mean that the reading and the writing did not agree on the layout, so the run
  // is refused even though its checksum matched.
  if (!inputs.AtEnd()) inputs.Fail("bytes after the last step");
  Reader path(pathBytes, "path");
  path.Magic(pathMagic);
  ReadPath(path, record.steps);
  if (!path.AtEnd()) path.Fail("bytes after the last pose");
}

std::string FormatRunTime(int timedSteps) {
  // The time is rounded once, as a whole, before it is split, so 59.996 s becomes 6000 hundredths
  // and reads 1:00.00. 6543 hundredths give 1 minute, 65 % 60 = 5 seconds and 43, shown as
  // 1:05.43, while 543 is shown as 5.43.
  const long hundredths = std::lround(timedSteps * static_cast<double>(TimeState::fixedDeltaTime) * 100);
  const long minutes = hundredths / 6000;
  const long seconds = (hundredths / 100) % 60;
  const long rest = hundredths % 100;
  char text[32];
  if (minutes > 0) {
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", minutes, seconds, rest);
  } else {
    std::snprintf(text, sizeof text, "%ld.%02ld", seconds, rest);
  }
  return text;
}

}  // namespace qv

/*
 * Checks the key-value store by writing values, reopening the folder and comparing what comes
 * back, with the raw bytes of slot.store as a second witness. Helpers at the top read and write
 * files, list folders and compare values exactly; seal() builds files whose checksum is right, so
 * that another rule has to reject them. The tests then go from round trips and typed getters,
 * through damaged files that must be set aside, to flushes that fail. Each test works in its own
 * TempDir, so no files pass between tests. Where a warning matters, stderr is captured around the
 * single call under test, and the capture must be ended before the next one starts.
 */
#include "stage/store.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <sstream>

#include "stage/store_files.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using stage::Store;
using stage::StoreValue;

using testing_support::TempDir;

// A file that can't be opened yields an empty string, just like an empty file, so tests that care
// about the difference also call fs::exists or compare against known content.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE only compiles in a function returning void, and on failure it leaves this helper
  // but not the calling test, which carries on with the failure recorded.
  ASSERT_TRUE(out.good()) << file;
}

// Lists one level only, by bare name. Comparing the whole set lets a test notice a leftover file
// whose name it doesn't know.
std::set<std::string> entriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The file format's seal, computed independently of the store, so the tests
// can build files that pass the checksum and still break another rule.
std::string seal(std::string body, std::size_t count) {
  // This is 64-bit FNV-1a: each byte is xored in first and then multiplied, with overflow wrapping
  // modulo 2^64. Swapping the two steps would give a different hash.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // The bytes must be read as unsigned. Where char is signed, 0xff would widen to all ones and the
  // xor would disturb the upper 56 bits as well.
  for (unsigned char c : body) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  // Sixteen hex digits and the terminating NUL; the format pads with zeros, so the field has the
  // same width for small hashes.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  // The hash covers the body but not the end line, and the count is whatever the caller passes.
  // That lets a test claim 2 entries over a body with 1 and still have a matching checksum.
  return body + "end " + hex + " " + std::to_string(count) + "\n";
}

// Exact equality, down to the sign of zero; any NaN equals any NaN.
bool sameValue(const StoreValue& a, const StoreValue& b) {
  // Comparing the alternatives first means an int 3 never equals a number 3.0, and it guarantees
  // that std::get<double>(b) below can't throw.
  if (a.index() != b.index()) return false;
  if (const double* x = std::get_if<double>(&a)) {
    double y = std::get<double>(b);
    if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
    // With ==, 0.0 and -0.0 would count as equal; their bit patterns differ in the sign bit.
    return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(y);
  }
  return a == b;
}

std::string describe(const StoreValue& v) {
  // Indexed by the variant's alternative, so the order here must follow the order of types in
  // StoreValue. The type name is needed in messages because a number 3.0 formats as plain "3".
  static constexpr const char* kTypes[] = {"int", "number", "text", "bool"};
  return std::string(kTypes[v.index()]) + " " + stage::formatStoreValue(v);
}

// Counts newline characters, so a last line without one is not counted. A one-line warning
// therefore has to end in its newline to give 1.
std::size_t lineCount(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

struct Entry {
  std::string key;
  StoreValue value;
};

// Keys must stay distinct: the round-trip test expects one file line per element. Values with an
// embedded NUL are built with an explicit length, because a plain literal would stop at the NUL
// and lose the part under test.
std::vector<Entry> trickyEntries() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return {
      {"int zero", std::int64_t{0}},
      {"int negative", std::int64_t{-1}},
      {"int min", std::numeric_limits<std::int64_t>::min()},
      {"int max", std::numeric_limits<std::int64_t>::max()},
      {"number tenth", 0.1},
      {"number third", 1.0 / 3.0},
      {"number negative zero", -0.0},
      {"number whole stays a number", 3.0},
      {"number smallest subnormal", std::numeric_limits<double>::denorm_min()},
      {"number largest", std::numeric_limits<double>::max()},
      {"number infinity", inf},
      {"number minus infinity", -inf},
      {"number nan", std::numeric_limits<double>::quiet_NaN()},
      {"bool true", true},
      {"bool false", false},
      {"text empty", std::string()},
      {"text newlines", std::string("line one\nline two\n")},
      {"text crlf", std::string("a\r\nb\r")},
      {"text tabs", std::string("\tcol\tcol\t")},
      {"text backslashes", std::string("C:\\new\\table\\")},
      {"text looks escaped", std::string("\\n \\t \\x41 \\\\")},
      {"text equals signs", std::string("a=b==c=")},
      {"text unicode", std::string("Ünïcødé 日本語 🙂")},
      {"text nul byte", std::string("a\0b", 3)},
      {"text control bytes", std::string("\x01\x1b[31m\x7f")},
      {"text invalid utf-8", std::string("\xff\xfe \x80 \xe6\x97 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80")},
      {"text like an end line", std::string("end 0123456789abcdef 1")},
      {"text like a whole file", std::string("afterhours-store 1\nend 0000000000000000 0\n")},
      {"text spaces", std::string("  padded  ")},
      {"text long", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"key\twith\ttabs", std::int64_t{1}},
      {"key\nwith newline", std::int64_t{2}},
      {"key\\with\\backslash\\", std::int64_t{3}},
      {"kéy = ü", std::int64_t{4}},
      {std::string("key\0nul", 7), std::int64_t{5}},
  };
}

TEST(StoreRoundTrip, EveryTypeAndTrickyBytesSurviveAReopen) {
  TempDir tmp;
  const auto entries = trickyEntries();
  {
    // The writing store lives in its own block, so it is gone before the reopen and the values
    // checked later have to come from the file.
    Store store = Store::open(tmp.path(), "slot");
    for (const auto& e : entries) store.set(e.key, e.value);
    ASSERT_TRUE(store.flush());
  }
  testing::internal::CaptureStderr();
  Store reopened = Store::open(tmp.path(), "slot");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  std::set<std::string> expectedKeys;
  for (const auto& e : entries) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    expectedKeys.insert(e.key);
    auto got = reopened.get(e.key);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(sameValue(*got, e.value)) << "got " << describe(*got) << ", wrote " << describe(e.value);
  }
  const auto keys = reopened.keys();
  // The expected keys come out of a std::set, so this checks the order as well as the content:
  // keys() has to be sorted bytewise, with the empty key first.
  EXPECT_EQ(std::vector<std::string>(expectedKeys.begin(), expectedKeys.end()), keys);

  // Each entry on its own line, readable as UTF-8 text, with the raw bytes
  // that would break that escaped.
  const std::string text = readBytes(reopened.file());
  EXPECT_TRUE(text.starts_with("afterhours-store 1\n"));
  // The two extra lines are the header and the end line. The 36 entries must give 38 lines, which
  // fails if a newline inside a key or text is written raw.
  EXPECT_EQ(lineCount(text), entries.size() + 2);
  EXPECT_NE(text.find("Ünïcødé 日本語 🙂"), std::string::npos);
  // Besides control characters this looks for 0xff and 0xc0, which can't occur in valid UTF-8, so
  // finding either would mean that invalid input was copied through.
  for (char bad : {'\0', '\r', '\x01', '\x7f', '\xff', '\xc0'}) {
    EXPECT_EQ(text.find(bad), std::string::npos) << "raw byte " << int(static_cast<unsigned char>(bad));
  }
  // These three bytes would encode a surrogate. The sequence is searched as a whole because 0xed,
  // 0xa0 and 0x80 can each appear in valid UTF-8 characters.
  EXPECT_EQ(text.find("\xed\xa0\x80"), std::string::npos);
}

TEST(StoreValues, TypedGettersConvertOnlyWithoutLoss) {
  // Exactly 2^63, one more than the largest int64. As -2^63 does fit, the two limits behave
  // differently: -two63 converts to an int and two63 must not.
  constexpr double two63 = 9223372036854775808.0;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // An empty optional means that the getter must return nothing for this value. Text never
  // converts, so "7" is expected from getText alone, and bools don't turn into 0 or 1.
  struct Case {
    const char* name;
    StoreValue value;
    std::optional<std::int64_t> asInt;
    std::optional<double> asNumber;
    std::optional<std::string> asText;
    std::optional<bool> asBool;
  };
  // The largest int, 2^63 - 1, has no exact double; its row expects getNumber to give the nearest
  // one, 2^63.
  const std::vector<Case> cases = {
      {"int", std::int64_t{7}, 7, 7.0, {}, {}},
      {"largest int", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), two63, {}, {}},
      {"whole number", -7.0, -7, -7.0, {}, {}},
      {"number at int minimum", -two63, std::numeric_limits<std::int64_t>::min(), -two63, {}, {}},
      {"number just past int maximum", two63, {}, two63, {}, {}},
      {"huge number", 1e300, {}, 1e300, {}, {}},
      {"fraction", 7.5, {}, 7.5, {}, {}},
      {"tiny fraction", 1e-300, {}, 1e-300, {}, {}},
      {"infinity", -std::numeric_limits<double>::infinity(), {}, -std::numeric_limits<double>::infinity(), {}, {}},
      {"nan", nan, {}, nan, {}, {}},
      {"true", true, {}, {}, {}, true},
      {"false", false, {}, {}, {}, false},
      {"digits as text", std::string("7"), {}, {}, std::string("7"), {}},
      {"empty text", std::string(), {}, {}, std::string(), {}},
  };
  TempDir tmp;
  Store store = Store::open(tmp.path(), "slot");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same key is reused for the whole table, so every pass also checks that set replaces the
    // previous value together with its type.
    store.set("k", c.value);
    EXPECT_TRUE(store.has("k"));
    ASSERT_TRUE(store.get("k").has_value());
    EXPECT_TRUE(sameValue(*store.get("k"), c.value));
    EXPECT_EQ(store.getInt("k"), c.asInt);
    auto number = store.getNumber("k");
    // Asserting that both sides agree on having a value makes the dereference of c.asNumber below
    // valid. The values then go through sameValue, since a plain comparison would fail for NaN.
    ASSERT_EQ(number.has_value(), c.asNumber.has_value());
    if (number) {
      EXPECT_TRUE(sameValue(*number, *c.asNumber)) << *number;
    }
    EXPECT_EQ(store.getText("k"), c.asText);
    EXPECT_EQ(store.getBool("k"), c.asBool);
  }

  // After the erase, the typed getters answer as they do for a value of the wrong type. Only has()
  // or get() can tell a missing key from an unsuitable one.
  store.erase("k");
  EXPECT_FALSE(store.has("k"));
  EXPECT_EQ(store.get("k"), std::nullopt);
  EXPECT_EQ(store.getInt("k"), std::nullopt);
  EXPECT_EQ(store.getNumber("k"), std::nullopt);
  EXPECT_EQ(store.getText("k"), std::nullopt);
  EXPECT_EQ(store.getBool("k"), std::nullopt);
}

TEST(StoreValues, PlainLiteralsKeepTheirNaturalType) {
  // A string literal must not decay to bool, nor an int literal to double.
  TempDir tmp;
  Store store = Store::open(tmp.path(), "slot");
  // A char pointer converts to bool by a built-in conversion, which overload resolution prefers to
  // building a std::string, so set needs to handle literals specially to store a text here.
  store.set("text", "door");
  store.set("int", 5);
  store.set("number", 2.5);
  store.set("bool", true);
  EXPECT_EQ(store.getText("text"), "door");
  // getInt would not be enough here, because it also accepts a whole number such as 5.0; looking
  // at the stored alternative shows which type was kept.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(*store.get("int")));
  EXPECT_TRUE(std::holds_alternative<double>(*store.get("number")));
  EXPECT_TRUE(std::holds_alternative<bool>(*store.get("bool")));
}

// This is display output, not the file's form: text comes out without escapes, and a whole number
// loses its decimal point, so the result doesn't show the type.
TEST(StoreValues, FormatsForPeople) {
  const std::vector<std::pair<StoreValue, std::string>> cases = {
      {true, "true"},
      {false, "false"},
      {std::int64_t{-42}, "-42"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {3.0, "3"},
      {1e21, "1e+21"},
      {-0.0, "-0"},
      {std::string("a\nb\\c"), "a\nb\\c"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(stage::formatStoreValue(value), text) << describe(value);
}

TEST(StoreFile, OverwriteAndEraseReachTheFile) {
  TempDir tmp;
  {
    Store store = Store::open(tmp.path(), "slot");
    store.set("a", std::int64_t{1});
    store.set("b", "gone soon");
    store.set("c", true);
    store.set("d", 0.5);
    ASSERT_TRUE(store.flush());
  }
  {
    Store store = Store::open(tmp.path(), "slot");
    // The key held an int in the first session, so the file has to take over the new type along
    // with the new value.
    store.set("a", "now a text");
    store.set("d", 0.75);
    store.erase("b");
    // Erasing a key that doesn't exist must be harmless and must not make the flush fail.
    store.erase("never there");
    ASSERT_TRUE(store.flush());
  }
  Store store = Store::open(tmp.path(), "slot");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(store.getText("a"), "now a text");
  EXPECT_EQ(store.getBool("c"), true);
  EXPECT_EQ(store.getNumber("d"), 0.75);
}

TEST(StoreFile, ReopenSeesFlushedValuesOnly) {
  TempDir tmp;
  {
    Store store = Store::open(tmp.path(), "slot");
    store.set("saved", std::int64_t{1});
    ASSERT_TRUE(store.flush());
    store.set("saved", std::int64_t{2});
    store.set("unsaved", "lost");
    store.erase("saved");

    // Opened while the first store is still alive with changes pending. It must see the last
    // flushed state: 1, neither the later 2 nor the erase.
    Store meanwhile = Store::open(tmp.path(), "slot");
    EXPECT_EQ(meanwhile.getInt("saved"), 1);
    EXPECT_FALSE(meanwhile.has("unsaved"));
  }
  Store store = Store::open(tmp.path(), "slot");
  // The first store was destroyed without another flush, so these checks also show that
  // destruction doesn't save pending changes.
  EXPECT_EQ(store.keys(), std::vector<std::string>{"saved"});
  EXPECT_EQ(store.getInt("saved"), 1);
}

TEST(StoreFile, MissingFileGivesAnEmptyStoreQuietly) {
  TempDir tmp;
  const fs::path folder = tmp.path() / "not yet";
  testing::internal::CaptureStderr();
  Store store = Store::open(folder, "slot");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(store.keys().empty());
  // The path is known even though neither the folder nor the file exists yet.
  EXPECT_EQ(store.file(), folder / "slot.store");
  EXPECT_FALSE(fs::exists(folder)) << "opening must not write anything";
}

TEST(StoreFile, FlushCreatesMissingFoldersAndLeavesNoTemporaryFile) {
  TempDir tmp;
  const fs::path folder = tmp.path() / "a" / "b" / "c";
  Store store = Store::open(folder, "slot");
  store.set("room", "attic");
  ASSERT_TRUE(store.flush());
  // The second flush has to replace an existing file, a different path from creating the first
  // one, and the exact folder listing afterwards covers both.
  store.set("room", "cellar");
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(entriesOf(folder), std::set<std::string>{"slot.store"});
  EXPECT_EQ(Store::open(folder, "slot").getText("room"), "cellar");
}

TEST(StoreFile, EmptyStoreWritesAFileThatReadsBack) {
  TempDir tmp;
  {
    Store store = Store::open(tmp.path(), "slot");
    // Saving an entry first means the empty store has to overwrite a file that still holds x, so a
    // flush that skipped empty stores would be caught.
    store.set("x", std::int64_t{1});
    ASSERT_TRUE(store.flush());
    store.erase("x");
    ASSERT_TRUE(store.flush());
  }
  // An empty store still writes its header and end line. A file of zero bytes counts as corrupt,
  // as the first case of the corrupt-file table shows.
  EXPECT_FALSE(readBytes(tmp.path() / "slot.store").empty());
  testing::internal::CaptureStderr();
  Store store = Store::open(tmp.path(), "slot");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(store.keys().empty());
  EXPECT_EQ(entriesOf(tmp.path()), std::set<std::string>{"slot.store"});
}

TEST(StoreFile, ReadsAFileSealedByHand) {
  // Pins the documented layout, and proves seal() matches the store's own
  // checksum, which the corrupt-file cases below rely on.
  TempDir tmp;
  // The key and text use escapes as they appear on disk: a backslash, x, f, f stands for one byte
  // 0xff, while the two bytes of ü are stored raw. The 4 is the number of entry lines, without
  // header and end line.
  writeBytes(tmp.path() / "slot.store",
             seal("afterhours-store 1\n"
                  "a\\tb\ts\tx\\ny\\\\z\\xff \xc3\xbc\n"
                  "ratio\tn\t0.25\n"
                  "score\ti\t-42\n"
                  "seen\tb\ttrue\n",
                  4));
  testing::internal::CaptureStderr();
  Store store = Store::open(tmp.path(), "slot");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a\tb", "ratio", "score", "seen"}));
  EXPECT_EQ(store.getText("a\tb"), "x\ny\\z\xff \xc3\xbc");
  EXPECT_EQ(store.getNumber("ratio"), 0.25);
  EXPECT_TRUE(std::holds_alternative<double>(*store.get("ratio")));
  EXPECT_EQ(store.getInt("score"), -42);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(*store.get("score")));
  EXPECT_EQ(store.getBool("seen"), true);
}

// Returns the bytes of a real save; the folder they came from is removed on return. The multi-line
// room text ensures that the damaged variants start from a file with an escape in it.
std::string validFile() {
  TempDir tmp;
  Store store = Store::open(tmp.path(), "slot");
  store.set("score", std::int64_t{42});
  store.set("room", "attic\nwith a draught");
  store.set("volume", 0.8);
  store.set("muted", false);
  EXPECT_TRUE(store.flush());
  return readBytes(store.file());
}

std::string replaceFirst(std::string s, std::string_view from, std::string_view to) {
  auto at = s.find(from);
  // A pattern that isn't found would leave the file valid and its corrupt case meaningless, so
  // that is reported as a failure.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text. Otherwise replacing \n with \r\n would find the
  // newline it just wrote and never finish; an empty from would not finish either.
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

TEST(StoreCorrupt, BadFileIsMovedAsideAndGivesAnEmptyStore) {
  const std::string valid = validFile();
  const std::string header = "afterhours-store 1\n";
  // Searches from the back, so that the end line is found even if an entry should contain the same
  // characters.
  const std::size_t endLine = valid.rfind("end ");
  std::string junk;
  // The fixed seed gives the same junk in every run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>(random() & 0xFF);

  std::string checksumChanged = valid;
  // Four characters past the start of the end line lies the first hex digit. The swap below always
  // changes it, and to another valid digit, so the line stays well formed and only the sum is
  // wrong.
  char& digit = checksumChanged[endLine + 4];
  digit = digit == '0' ? '1' : '0';

  // Cases built with seal() carry a matching checksum and must fail on the rule they are named
  // after; the others damage a real save or were never one. For instance, 9223372036854775808 is
  // 2^63, one too many for an int, although every character is a digit.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"garbage text", "this is not a save\nscore = 42\n"},
      {"binary junk", junk},
      {"only a header", header},
      {"cut in the middle", valid.substr(0, valid.size() / 2)},
      {"cut before the last newline", valid.substr(0, valid.size() - 1)},
      {"end line missing", valid.substr(0, endLine)},
      {"end line cut", valid.substr(0, endLine + 10)},
      {"value changed", replaceFirst(valid, "42", "43")},
      {"checksum changed", checksumChanged},
      {"line appended after the end", valid + "extra\ti\t1\n"},
      {"windows line endings", replaceAll(valid, "\n", "\r\n")},
      {"newer version", seal("afterhours-store 2\nscore\ti\t42\n", 1)},
      {"other format", seal("otherthing-store 1\nscore\ti\t42\n", 1)},
      {"count too high", seal(header + "score\ti\t42\n", 2)},
      {"count too low", seal(header + "score\ti\t42\nroom\ts\tattic\n", 1)},
      {"duplicate key counted twice", seal(header + "score\ti\t42\nscore\ti\t43\n", 2)},
      {"duplicate key counted once", seal(header + "score\ti\t42\nscore\ti\t43\n", 1)},
      {"unknown type", seal(header + "score\tx\t42\n", 1)},
      {"missing value field", seal(header + "score\ti\n", 1)},
      {"empty line", seal(header + "\nscore\ti\t42\n", 1)},
      {"int with junk", seal(header + "score\ti\t42x\n", 1)},
      {"int overflow", seal(header + "score\ti\t9223372036854775808\n", 1)},
      {"empty int", seal(header + "score\ti\t\n", 1)},
      {"number with junk", seal(header + "volume\tn\t0.8.1\n", 1)},
      {"number overflow", seal(header + "volume\tn\t1e999\n", 1)},
      {"bool neither true nor false", seal(header + "muted\tb\tyes\n", 1)},
      {"unknown escape", seal(header + "room\ts\tattic\\q\n", 1)},
      {"short hex escape", seal(header + "room\ts\tattic\\x4\n", 1)},
      {"backslash at the end", seal(header + "room\ts\tattic\\\n", 1)},
      {"raw tab in a text", seal(header + "room\ts\tatt\tic\n", 1)},
      {"raw control byte in a key", seal(header + "ro\x01om\ts\tattic\n", 1)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir tmp;
    const fs::path file = tmp.path() / "slot.store";
    // A file set aside by an earlier start is kept; this one goes beside it.
    const fs::path older = tmp.path() / "slot.store.corrupt";
    // The plain .corrupt name is already taken by the older file, so the store has to pick the
    // next free one rather than overwrite it.
    const fs::path aside = tmp.path() / "slot.store.corrupt-2";
    writeBytes(older, "an older corrupt file");
    writeBytes(file, bytes);

    testing::internal::CaptureStderr();
    // The store is created inside the EXPECT_NO_THROW statement but used after it, so it needs a
    // variable that exists beforehand and can start empty.
    std::optional<Store> store;
    EXPECT_NO_THROW(store.emplace(Store::open(tmp.path(), "slot")));
    const std::string warning = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.has_value());

    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(lineCount(warning), 1u) << warning;
    EXPECT_TRUE(warning.ends_with("\n")) << warning;
    EXPECT_NE(warning.find("slot.store"), std::string::npos) << warning;
    EXPECT_FALSE(fs::exists(file));
    // The set-aside copy must match byte for byte, so that a player's damaged save remains
    // available as it was.
    EXPECT_EQ(readBytes(aside), bytes);

    // The game carries on: the next save starts a clean file.
    store->set("score", std::int64_t{1});
    EXPECT_TRUE(store->flush());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Store::open(tmp.path(), "slot").getInt("score"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readBytes(aside), bytes);
    EXPECT_EQ(readBytes(older), "an older corrupt file");
  }
}

TEST(StoreCorrupt, UnreadableEntryIsMovedAsideSoTheNextFlushCanWrite) {
  TempDir tmp;
  // A folder stands where the file should be, so the entry exists but can't be read as a file. The
  // nested folder shows later that the entry was moved with its contents.
  fs::create_directories(tmp.path() / "slot.store" / "inside");
  testing::internal::CaptureStderr();
  std::optional<Store> store;
  EXPECT_NO_THROW(store.emplace(Store::open(tmp.path(), "slot")));
  const std::string warning = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store.has_value());
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(lineCount(warning), 1u) << warning;
  EXPECT_TRUE(fs::is_directory(tmp.path() / "slot.store.corrupt" / "inside"));

  store->set("score", std::int64_t{3});
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(Store::open(tmp.path(), "slot").getInt("score"), 3);
}

// Something in the way of a flush, and how to clear it again.
struct Obstacle {
  // Also becomes part of the generated test name, so it must be unique and consist of letters and
  // digits.
  const char* name;
  // Maps the test's root to the folder the store will use. block and unblock receive that folder,
  // not the root.
  fs::path (*folder)(const fs::path& root);
  void (*block)(const fs::path& folder);
  // Needs only to clear the way: the flush afterwards creates missing folders itself.
  void (*unblock)(const fs::path& folder);
  // Set for obstacles made of permission bits, which don't stop a privileged user such as root;
  // the test probes for this and skips.
  bool needsPermissions = false;
};

// GoogleTest finds this by argument-dependent lookup and uses it in messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const Obstacle& o, std::ostream* os) { *os << o.name; }

fs::path saveFolder(const fs::path& root) { return root / "save"; }
// One level deeper, so that a file can take the place of the parent and creating the inner folder
// becomes impossible.
fs::path folderUnderAFile(const fs::path& root) { return root / "save" / "inner"; }

const Obstacle kObstacles[] = {
    {"FolderIsAFile", saveFolder, [](const fs::path& f) { writeBytes(f, "x"); },
     [](const fs::path& f) { fs::remove(f); }},
    {"FolderUnderAFile", folderUnderAFile, [](const fs::path& f) { writeBytes(f.parent_path(), "x"); },
     [](const fs::path& f) { fs::remove(f.parent_path()); }},
    {"StoreNameTakenByAFolder", saveFolder,
     [](const fs::path& f) { fs::create_directories(f / "slot.store" / "inside"); },
     [](const fs::path& f) { fs::remove_all(f / "slot.store"); }},
    {"TemporaryNameTakenByAFolder", saveFolder,
     [](const fs::path& f) { fs::create_directories(f / "slot.store.tmp" / "inside"); },
     [](const fs::path& f) { fs::remove_all(f / "slot.store.tmp"); }},
    {"ReadOnlyFolder", saveFolder,
     [](const fs::path& f) {
       fs::create_directories(f);
       // Only writing is withheld. Execute permission stays so that names inside can still be
       // looked up, and read permission so that the test can list the folder.
       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }, true},
};

class StoreFlushFailure : public testing::TestWithParam<Obstacle> {};

// Tries to create a file instead of looking at the user id or mode bits, as that is the outcome
// that counts. The probe is removed so it can't show up in a later listing.
bool canCreateIn(const fs::path& folder) {
  std::ofstream probe(folder / "probe");
  if (!probe) return false;
  probe.close();
  fs::remove(folder / "probe");
  return true;
}

TEST_P(StoreFlushFailure, ReturnsFalseWarnsAndKeepsTheValues) {
  const Obstacle& obstacle = GetParam();
  TempDir tmp;
  const fs::path folder = obstacle.folder(tmp.path());
  Store store = Store::open(folder, "slot");
  store.set("progress", std::int64_t{3});
  store.set("note", "kept");
  // The obstacle comes after the open. Set up earlier, a folder at slot.store would be moved aside
  // by the open and would no longer block the flush.
  obstacle.block(folder);
  if (obstacle.needsPermissions && canCreateIn(folder)) {
    obstacle.unblock(folder);
    GTEST_SKIP() << "folder permissions do not bind this user";
  }
  // For the first two obstacles the folder is a file or missing, and listing it would throw, so
  // the before-and-after comparison applies only to a real folder.
  const bool folderExists = fs::is_directory(folder);
  const auto before = folderExists ? entriesOf(folder) : std::set<std::string>{};

  testing::internal::CaptureStderr();
  const bool flushed = store.flush();
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(flushed);
  EXPECT_EQ(lineCount(warning), 1u) << warning;
  EXPECT_NE(warning.find("slot.store"), std::string::npos) << warning;
  EXPECT_EQ(store.getInt("progress"), 3);
  EXPECT_EQ(store.getText("note"), "kept");
  if (folderExists) {
    EXPECT_EQ(entriesOf(folder), before) << "a failed flush left something behind";
  }

  obstacle.unblock(folder);
  // The same store object is flushed without setting the values again, so a failed flush must
  // leave them pending and not treat them as saved.
  ASSERT_TRUE(store.flush());
  Store reopened = Store::open(folder, "slot");
  EXPECT_EQ(reopened.getInt("progress"), 3);
  EXPECT_EQ(reopened.getText("note"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Obstacles, StoreFlushFailure, testing::ValuesIn(kObstacles),
                         [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

TEST(StoreFlushFailureDiskFull, OldFileStaysWholeWhenTheWriteFails) {
  TempDir tmp;
  {
    Store old = Store::open(tmp.path(), "slot");
    old.set("progress", std::int64_t{1});
    ASSERT_TRUE(old.flush());
  }
  const std::string oldBytes = readBytes(tmp.path() / "slot.store");

  Store store = Store::open(tmp.path(), "slot");
  // A hundred texts of 200 bytes make over 20000 bytes, well past the 4096 allowed below, so the
  // write can't complete.
  for (int i = 0; i < 100; ++i) store.set("room " + std::to_string(i), std::string(200, 'r'));
  store.set("progress", std::int64_t{2});

  // A file size limit makes the write fail the way a full disk does; it is
  // set in a child so the rest of the test run keeps writing freely.
  testing::internal::CaptureStderr();
  // Forked after the capture began, so the child inherits the redirected stderr and its warning
  // ends up where the parent reads it.
  pid_t pid = ::fork();
  // Ends the capture before the assertion leaves the test; otherwise the output of later tests
  // would still be swallowed.
  if (pid < 0) testing::internal::GetCapturedStderr();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit only and keeps the hard limit that getrlimit returned.
    limit.rlim_cur = 4096;
    // The default action of this signal kills the process. With it ignored, a write past the limit
    // returns an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    bool flushed = store.flush();
    // 101 keys are the 100 rooms and progress. The result leaves through the exit code, and _exit
    // skips destructors, so the child doesn't delete the temporary folder the parent is about to
    // inspect.
    bool kept = store.getInt("progress") == 2 && store.keys().size() == 101;
    ::_exit(flushed ? 11 : kept ? 0 : 12);
  }
  int status = 0;
  // Waiting comes before the capture is read, so the child's warning is complete by then.
  const pid_t waited = ::waitpid(pid, &status, 0);
  const std::string warning = testing::internal::GetCapturedStderr();
  ASSERT_EQ(waited, pid);
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  EXPECT_EQ(lineCount(warning), 1u) << warning;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: flush claimed success, 12: values lost";

  // The failed save must not have touched the old file, so it still holds progress 1, and no
  // partly written temporary file may remain beside it.
  EXPECT_EQ(readBytes(tmp.path() / "slot.store"), oldBytes);
  EXPECT_EQ(entriesOf(tmp.path()), std::set<std::string>{"slot.store"});
  EXPECT_EQ(Store::open(tmp.path(), "slot").getInt("progress"), 1);
}

// The system's file calls, counting the bytes read.
class CountingFiles final : public stage::StoreFiles {
 public:
  // Shared with the store under test, which gets this object at open; the test reads the total
  // afterwards.
  std::size_t bytesRead = 0;
  int open(const char* path, int flags, mode_t mode) override { return real_->open(path, flags, mode); }
  int fstat(int fd, struct stat* st) override { return real_->fstat(fd, st); }
  ssize_t read(int fd, void* buf, std::size_t n) override {
    ssize_t got = real_->read(fd, buf, n);
    // A failed read returns -1, which would turn into a huge unsigned number if it were added.
    if (got > 0) bytesRead += static_cast<std::size_t>(got);
    return got;
  }
  ssize_t write(int fd, const void* buf, std::size_t n) override { return real_->write(fd, buf, n); }
  int fsync(int fd) override { return real_->fsync(fd); }
  int close(int fd) override { return real_->close(fd); }
  int rename(const char* from, const char* to) override { return real_->rename(from, to); }
  int unlink(const char* path) override { return real_->unlink(path); }
  int mkdir(const char* path, mode_t mode) override { return real_->mkdir(path, mode); }
  int flock(int fd, int operation) override { return real_->flock(fd, operation); }

 private:
  // Every call is passed on to the real implementation, so the store works on actual files and
  // only read is observed.
  std::shared_ptr<stage::StoreFiles> real_ = stage::systemStoreFiles();
};

TEST(StoreCorrupt, AFileTooBigToBeAStoreIsSetAsideUnread) {
  // A real store is well under a kilobyte; these have a store's first line
  // and then far more than any store holds (sparse, so they cost no disk).
  for (std::uintmax_t size : {std::uintmax_t{64} << 20, std::uintmax_t{3} << 30}) {
    SCOPED_TRACE(size);
    TempDir tmp;
    const fs::path file = tmp.path() / "slot.store";
    writeBytes(file, validFile());
    // Growing the file fills it with zeros after a complete valid save, so the beginning gives no
    // reason to refuse it. The second size, 3 GiB, also exceeds what a signed 32-bit integer can
    // hold.
    fs::resize_file(file, size);
    auto files = std::make_shared<CountingFiles>();
    testing::internal::CaptureStderr();
    Store store = Store::open(tmp.path(), "slot", {files, nullptr});
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.openFailed());
    EXPECT_TRUE(store.keys().empty());
    // Allows up to 1 MiB, so a look at the beginning is fine, but reading even the smaller 64 MiB
    // file through would fail.
    EXPECT_LE(files->bytesRead, std::size_t{1} << 20);
    EXPECT_EQ(lineCount(warning), 1u) << warning;
    EXPECT_NE(warning.find("too big"), std::string::npos) << warning;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fs::file_size(tmp.path() / "slot.store.corrupt"), size);
  }
}

TEST(StoreWarnings, ControlCharactersInTheFolderNameAreShownEscaped) {
  const struct {
    // name is the folder's real name; shown is how the warning has to spell it, with a visible
    // backslash.
    std::string name, shown;
  } cases[] = {
      {"line\nbreak", "line\\nbreak"},
      {"carriage\rreturn", "carriage\\rreturn"},
      {"tab\there", "tab\\there"},
      {"escape\x1b[31mred", "escape\\x1b[31mred"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDir tmp;
    const fs::path dir = tmp.path() / c.name;
    fs::create_directories(dir);
    writeBytes(dir / "slot.store", "not a store\n");
    testing::internal::CaptureStderr();
    Store store = Store::open(dir, "slot");
    std::string warning = testing::internal::GetCapturedStderr();
    // A folder name with a raw newline would split the message and give 2 here, and a raw escape
    // sequence could recolour a terminal.
    EXPECT_EQ(lineCount(warning), 1u) << warning;
    EXPECT_NE(warning.find(c.shown + "/slot.store"), std::string::npos) << warning;

    // A save that fails names the folder on one line too.
    fs::remove_all(dir);
    // With a file in the folder's place the store can't create the folder again, so the flush
    // below has to fail and name the path.
    writeBytes(dir, "a file where the folder was\n");
    store.set("score", std::int64_t{1});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warning), 1u) << warning;
    EXPECT_NE(warning.find(c.shown), std::string::npos) << warning;
  }
}

}  // namespace

/*
 * Reads and writes the player's saved state through engine::Settings, and supplies the day, time
 * stamp, random number and date-text helpers that go with it. Simple values live in typed fields
 * declared in the header, while gift lists, skin unlocks and level times are read and written by
 * the functions here under keys built from the names below. Gift lists are stored as one text, so
 * changing a slot reads, edits and rewrites the whole list. StoredKeys lists the key names and
 * types, and StoredTypeOf answers from that list.
 */
#include "game/data/config.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <ctime>

#include "engine/settings/settings.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "engine/util/parse_number.hpp"
#include "engine/util/random.hpp"
#include "game/utilities/common/big_number_alpha.hpp"

namespace game {
namespace {

using namespace std::chrono;

// These names are what the saved values are filed under: changing one makes the values already
// stored under it unreachable.
constexpr std::string_view kLastDay = "lastDay";
constexpr std::string_view kLastYear = "lastYear";
constexpr std::string_view kGiftsSkin = "giftsSkin";
constexpr std::string_view kGiftsAdsCount = "giftsAdsCount";
constexpr std::string_view kGiftsGet = "giftsGet";
constexpr std::string_view kUnlockSkin = "unlockSkin";
constexpr std::string_view kLevelTime = "levelTime";
constexpr float kNoLevelTime = 99999.0f;
// Eight hours in seconds, 28800, the unit GetTimeStamp returns.
constexpr std::int64_t kFreeSpinInterval = 8 * 60 * 60;
constexpr sys_days kTimeStampEpoch = 2021y / January / 1;
// A nanosecond time_point spans roughly 1678 to 2262; stay well inside it.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 2200;

// Counts from 1: 1 January is day 1 and 1 February is day 32.
int DayOfYear(year_month_day date) {
    return static_cast<int>((sys_days{date} - sys_days{date.year() / January / 1}).count()) + 1;
}

// Anything that is not a plain decimal int reads as nothing; the caller puts 0 in its slot, so
// a damaged list still has five.
std::optional<int> ParseSlot(std::string_view piece) {
    while (!piece.empty() && piece.front() == ' ') {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && piece.back() == ' ') {
        piece.remove_suffix(1);
    }
    return engine::parseNumber<int>(piece);
}

// Guards the array index in the functions that change a slot. A bad slot is logged and the caller
// leaves the store alone.
bool IsGiftSlot(int pos, std::string_view key) {
    if (pos >= 0 && pos < static_cast<int>(Config::Gifts{}.size())) {
        return true;
    }
    engine::Log::error("Config: gift slot {} of \"{}\" is outside 0 to 4; nothing changed", pos,
                       key);
    return false;
}

// Exactly `count` digits at `pos`, or nothing.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

template <class Stored>
Config::StoredKey KeyOf(const Stored& stored) {
    return {stored.key(), Stored::kType};
}

bool IsWholeNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A new stored value needs an entry here as well, or StoredTypeOf treats its key as unknown. The
// list is built once, at the first call.
const std::vector<Config::StoredKey>& Config::StoredKeys() {
    static const std::vector<StoredKey> keys = {
        KeyOf(currentCoins),
        KeyOf(currentLives),
        KeyOf(currentScene),
        KeyOf(lastSpinFree),
        KeyOf(spinCount),
        KeyOf(spinCountInDay),
        KeyOf(claimedSpinBonus),
        KeyOf(lastDailyRewardTime),
        KeyOf(dailyRewardIndex),
        KeyOf(dailyRewardClaimed),
        KeyOf(claimedFreeCoinInDay),
        KeyOf(clickGifts),
        KeyOf(Rated),
        KeyOf(unlockSkinCount),
        KeyOf(currentSkin),
        KeyOf(lastF5Gift),
        KeyOf(showHUDHeader),
        KeyOf(showHUDFooter),
        {kLastDay, StoredType::Int},
        {kLastYear, StoredType::Int},
        {kGiftsSkin, StoredType::Text},
        {kGiftsAdsCount, StoredType::Text},
        {kGiftsGet, StoredType::Text},
        {kUnlockSkin, StoredType::Int, true},
        {kLevelTime, StoredType::Float, true},
    };
    return keys;
}

std::optional<StoredType> Config::StoredTypeOf(std::string_view key) {
    for (const StoredKey& k : StoredKeys()) {
        // A numbered key must have digits and nothing else after the name: "levelTime12" is a
        // Float, while "levelTime" alone matches nothing. The digit test also keeps
        // "unlockSkinCount" out of the unlockSkin family.
        const bool match = k.numbered ? key.size() > k.name.size() && key.starts_with(k.name) &&
                                            IsWholeNumber(key.substr(k.name.size()))
                                      : key == k.name;
        if (match) {
            return k.type;
        }
    }
    return std::nullopt;
}

std::uint32_t Config::ClockSeed() {
    const auto ticks = static_cast<std::uint64_t>(system_clock::now().time_since_epoch().count());
    // Folds the upper half of the tick count into the lower, so that both halves affect the 32-bit
    // seed.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void Config::ChecNewDay() {
    engine::WallClock& clock = engine::wallClock();
    const std::tm local = clock.toLocal(clock.now());
    const year_month_day today{year{local.tm_year + 1900},
                               month{static_cast<unsigned>(local.tm_mon + 1)},
                               day{static_cast<unsigned>(local.tm_mday)}};
    // Yesterday is the default for a store with no date yet, so a first run counts as a new day.
    // Going through sys_days handles the turn of the year: on 1 January 2024 it gives day 365 of
    // 2023.
    const year_month_day yesterday{sys_days{today} - days{1}};

    // The year is kept too: the same day of year a year later is a new day.
    const int lastDay = engine::Settings::getInt(kLastDay, DayOfYear(yesterday));
    const int lastYear = engine::Settings::getInt(kLastYear, static_cast<int>(yesterday.year()));
    const int todayDay = DayOfYear(today);
    const int todayYear = static_cast<int>(today.year());
    // The old date has to be read before this overwrites it. Writing today's date is what makes
    // later calls on the same day leave the counters alone.
    engine::Settings::setInt(kLastDay, todayDay);
    engine::Settings::setInt(kLastYear, todayYear);

    // Any difference counts, so a clock set back to an earlier date resets the counters too.
    if (lastDay != todayDay || lastYear != todayYear) {
        spinCountInDay = 0;
        claimedFreeCoinInDay = false;
    }
}

bool Config::IsSpinFree() {
    return GetTimeStamp() >= lastSpinFree.get() + kFreeSpinInterval;
}

Config::Gifts Config::GetGifts(std::string_view key) {
    Gifts gifts{};
    const std::string text = engine::Settings::getString(key);
    const std::string_view rest = text;
    std::size_t start = 0;
    bool damaged = false;
    // The text is cut at each bar, and a slot with no piece keeps its 0. "3|x|5" reads as 3, 0, 5,
    // 0, 0 and is reported. The bound is <= so that an empty piece after a final bar is still read
    // and counted as damage.
    for (std::size_t slot = 0; slot < gifts.size() && start <= rest.size(); ++slot) {
        const std::size_t end = std::min(rest.find('|', start), rest.size());
        const std::optional<int> value = ParseSlot(rest.substr(start, end - start));
        gifts[slot] = value.value_or(0);
        damaged = damaged || !value;
        start = end + 1;
    }
    // Nothing stored reads as empty text, which is no damage.
    if (!text.empty() && (damaged || std::count(text.begin(), text.end(), '|') != 4)) {
        engine::Settings::warnUnreadable(key, "not five whole numbers a|b|c|d|e");
    }
    return gifts;
}

void Config::SetGifts(int pos, int value, std::string_view key) {
    if (!IsGiftSlot(pos, key)) {
        return;
    }
    // Slots that were damaged read as 0, so this write also turns a damaged list back into five
    // whole numbers.
    Gifts gifts = GetGifts(key);
    gifts[static_cast<std::size_t>(pos)] = value;
    engine::Settings::setString(key, fmt::format("{}", fmt::join(gifts, "|")));
}

Config::Gifts Config::GetGiftsSkin() {
    return GetGifts(kGiftsSkin);
}

void Config::SetGiftsSkin(int pos, int value) {
    SetGifts(pos, value, kGiftsSkin);
}

Config::Gifts Config::GetGiftsAdsCount() {
    return GetGifts(kGiftsAdsCount);
}

void Config::AddGiftsAdsCount(int pos) {
    // The slot is tested here as well as in SetGifts because the array is indexed before SetGifts
    // gets to run.
    if (!IsGiftSlot(pos, kGiftsAdsCount)) {
        return;
    }
    SetGifts(pos, GetGiftsAdsCount()[static_cast<std::size_t>(pos)] + 1, kGiftsAdsCount);
}

Config::Gifts Config::GetGiftsGet() {
    return GetGifts(kGiftsGet);
}

void Config::SetGiftsGet(int pos) {
    SetGifts(pos, 1, kGiftsGet);
}

// Writes zeros to all three lists without flushing; SaveGame does that.
void Config::ResetGifts() {
    for (std::string_view key : {kGiftsSkin, kGiftsAdsCount, kGiftsGet}) {
        engine::Settings::setString(key, "0|0|0|0|0");
    }
}

void Config::SetUnlockSkin(int idSkin) {
    engine::Settings::setInt(fmt::format("{}{}", kUnlockSkin, idSkin), 1);
    engine::Settings::flush();
    // The refresher is empty while no hub exists, and calling an empty std::function throws. It
    // runs after the write, so the hub reads the new state.
    if (hubInfoRefresher) {
        hubInfoRefresher();
    }
}

bool Config::GetUnlockSkin(int idSkin) {
    // Skin 0 is the starting skin, owned whatever the store says.
    return idSkin == 0 ||
           engine::Settings::getInt(fmt::format("{}{}", kUnlockSkin, idSkin), 0) == 1;
}

// Replaces whatever time was stored; a caller that wants to keep the best one must compare first.
void Config::SetLevelTime(int level, float time) {
    engine::Settings::setFloat(fmt::format("{}{}", kLevelTime, level), time);
    engine::Settings::flush();
}

// A level with no stored time reads as 99999, so an ordinary finishing time compares as faster.
float Config::GetLevelTime(int level) {
    return engine::Settings::getFloat(fmt::format("{}{}", kLevelTime, level), kNoLevelTime);
}

void Config::SaveGame() {
    engine::Settings::flush();
}

std::int64_t Config::GetTimeStamp() {
    return duration_cast<seconds>(engine::wallClock().now() - kTimeStampEpoch).count();
}

// The distribution includes both of its ends, hence max - 1: EasyRandom(0, 3) gives 0, 1 or 2. It
// also needs its lower end not to exceed its upper, which the early return ensures.
int Config::EasyRandom(int min, int max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(mRandom);
}

// Draws from engine::Random, so seeding mRandom has no effect on this overload.
float Config::EasyRandom(float min, float max) {
    if (max <= min) {
        return min;
    }
    return engine::Random::range(min, max);
}

std::string Config::ToKKKString(int currency) {
    return Utilities::Common::BigNumberAlpha(currency).GetKKKString();
}

std::string Config::FormatLocalDateTime(TimePoint time) {
    const std::tm local = engine::wallClock().toLocal(time);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// The inverse of FormatLocalDateTime, for text such as "2024-03-05T07:08:09". The length test
// comes first because the separator tests and Digits index the text directly, up to position 18.
std::optional<Config::TimePoint> Config::ParseLocalDateTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(text, 0, 4);
    const auto mo = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2);
    const auto mi = Digits(text, 14, 2);
    const auto s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // date.ok() refuses days the calendar lacks, such as 2023-02-29. The hour, minute and second
    // need no lower bound, since Digits cannot return a negative number.
    if (*y < kMinYear || *y > kMaxYear || !date.ok() || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = *y - 1900;
    local.tm_mon = *mo - 1;
    local.tm_mday = *d;
    local.tm_hour = *h;
    local.tm_min = *mi;
    local.tm_sec = *s;
    // A negative value leaves it to the conversion to work out whether daylight saving time
    // applies on that date.
    local.tm_isdst = -1;
    return engine::wallClock().fromLocal(local);
}

}  // namespace game

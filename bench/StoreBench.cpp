// Speed of the diary store with thirty years of a daily diary: 11,000 days of
// about 600 bytes of Japanese text each, written into a new store and saved;
// that diary opened (also one whose days were written in no order) and saved;
// every entry of it read once.
#include "calendar/DateTime.h"
#include "text/Cp932.h"
#include "store/DiaryFile.h"
#include "store/KeyEnvelope.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDays = 11000;

struct Date {
    std::uint16_t year;
    std::uint8_t month, day;
};

// Every day from 1 January 1996 on.
const std::vector<Date>& Dates() {
    static const std::vector<Date> dates = [] {
        std::vector<Date> all;
        const std::int64_t first = koyo::DaysFromCivil(1996, 1, 1);
        for (int i = 0; i < kDays; ++i) {
            int y = 0, m = 0, d = 0;
            koyo::CivilFromDays(first + i, y, m, d);
            all.push_back({static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                           static_cast<std::uint8_t>(d)});
        }
        return all;
    }();
    return dates;
}

// One day's entry as the store holds it: CP932 with CR LF, about 600 bytes.
const std::string& DayText() {
    static const std::string text = [] {
        const char* lines[] = {
            "朝六時半に起きて、窓を開けると冷たい風が入ってきた。\r\n",
            "駅まで歩く途中、公園の梅がほころび始めているのに気づく。\r\n",
            "午前中は会議が二つ、午後は資料づくりで終わってしまった。\r\n",
            "帰りに本屋へ寄って『季節の言葉』という文庫本を買う。\r\n",
            "夕食は鍋焼きうどん。母から電話があり、週末に帰ると伝えた。\r\n",
        };
        std::string all;
        for (std::size_t i = 0; all.size() < 600; ++i)
            all += koyo::Utf8ToCp932(lines[i % std::size(lines)]);
        return all;
    }();
    return text;
}

std::string BenchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("koyo-bench-" + std::to_string(std::random_device{}()) + "-" + name))
        .string();
}

void RemoveDiary(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::remove(koyo::CDiaryFile::PreviousVersionPath(path));
}

// The days in the order a diary filled in at random would have them.
std::vector<Date> ShuffledDates() {
    std::vector<Date> dates = Dates();
    std::shuffle(dates.begin(), dates.end(), std::mt19937(1996));
    return dates;
}

bool WriteDiary(const std::string& path, const std::vector<Date>& order = Dates()) {
    koyo::CDiaryFile store(koyo::KIND_DIARY);
    if (!store.Create())
        return false;
    for (const Date& d : order) {
        auto entry = store.GetEntry(d.year, d.month, d.day);
        if (!entry || !store.WriteEntryText(*entry, DayText()))
            return false;
    }
    return store.Save(path, false, false);
}

// The thirty-year diary the open, save and read measurements share.
class SharedDiary {
public:
    SharedDiary() : path(BenchPath("shared.dyr")) { ok = WriteDiary(path); }
    ~SharedDiary() { RemoveDiary(path); }
    std::string path;
    bool ok = false;
};

const SharedDiary& Diary() {
    static const SharedDiary diary;
    return diary;
}

// The same days written in no order: their heads lie all over the file.
class SharedShuffledDiary {
public:
    SharedShuffledDiary() : path(BenchPath("shuffled.dyr")) { ok = WriteDiary(path, ShuffledDates()); }
    ~SharedShuffledDiary() { RemoveDiary(path); }
    std::string path;
    bool ok = false;
};

// The same diary with its texts sealed under a password (derived with the
// smallest limits here; the derivation is measured on its own).
class SharedEncryptedDiary {
public:
    SharedEncryptedDiary() : path(BenchPath("sealed.dyr")) {
        const koyo::PasswordHashLimits previous = koyo::SetPasswordHashLimits(kFastLimits);
        koyo::CDiaryFile store(koyo::KIND_DIARY);
        ok = WriteDiary(path) && store.Open(path, false) && store.Encrypt("pw") &&
             store.Save(path, false, false);
        koyo::SetPasswordHashLimits(previous);
    }
    ~SharedEncryptedDiary() { RemoveDiary(path); }
    static constexpr koyo::PasswordHashLimits kFastLimits{1, 8192};
    std::string path;
    bool ok = false;
};

const SharedEncryptedDiary& EncryptedDiary() {
    static const SharedEncryptedDiary diary;
    return diary;
}

void WriteThirtyYearsAndSave(benchmark::State& state) {
    const std::string path = BenchPath("write.dyr");
    for (auto _ : state) {
        state.PauseTiming();
        RemoveDiary(path);
        state.ResumeTiming();
        if (!WriteDiary(path))
            state.SkipWithError("writing the diary failed");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["day_bytes"] = static_cast<double>(DayText().size());
    state.SetItemsProcessed(state.iterations() * kDays);
    RemoveDiary(path);
}

void OpenAndForceSave(benchmark::State& state) {
    const SharedDiary& diary = Diary();
    for (auto _ : state) {
        koyo::CDiaryFile store(koyo::KIND_DIARY);
        if (!diary.ok || !store.Open(diary.path, false) || !store.Save(diary.path, true, true))
            state.SkipWithError("opening or saving the diary failed");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(diary.path));
}

template <class Shared>
void ReadEveryEntryOf(benchmark::State& state, const Shared& diary) {
    koyo::CDiaryFile store(koyo::KIND_DIARY);
    if (!diary.ok || !store.Open(diary.path, false) || (store.IsEncrypted() && !store.Unlock("pw"))) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const Date& d : Dates()) {
            auto entry = store.GetEntry(d.year, d.month, d.day);
            if (auto text = store.ReadEntryText(entry->headBlock))
                bytes += text->size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}

void ReadEveryEntry(benchmark::State& state) { ReadEveryEntryOf(state, Diary()); }
void ReadEveryEncryptedEntry(benchmark::State& state) { ReadEveryEntryOf(state, EncryptedDiary()); }

template <class Shared>
void OpenWritable(benchmark::State& state, const Shared& diary) {
    for (auto _ : state) {
        koyo::CDiaryFile store(koyo::KIND_DIARY);
        if (!diary.ok || !store.Open(diary.path, false))
            state.SkipWithError("opening the diary failed");
    }
}

void OpenPlain(benchmark::State& state) { OpenWritable(state, Diary()); }

void OpenEncrypted(benchmark::State& state) { OpenWritable(state, EncryptedDiary()); }

void OpenShuffled(benchmark::State& state) {
    static const SharedShuffledDiary diary;
    OpenWritable(state, diary);
}

// What a password costs when a diary opens: one Argon2id derivation with the
// program's limits.
void UnwrapKeyWithProgramLimits(benchmark::State& state) {
    const koyo::DataKey key = koyo::DataKey::Random();
    const auto field = koyo::KeyEnvelope::Wrap(key, "pw", koyo::kPasswordHashLimits);
    for (auto _ : state)
        if (!field || !koyo::KeyEnvelope::Unwrap(*field, "pw"))
            state.SkipWithError("the key did not open");
}

} // namespace

BENCHMARK(WriteThirtyYearsAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndForceSave)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadEveryEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadEveryEncryptedEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenEncrypted)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(UnwrapKeyWithProgramLimits)->Unit(benchmark::kMillisecond);

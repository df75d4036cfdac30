// Speed of the entry list and the search on the thirty-year test diary,
// side by side with grep over the same texts as one UTF-8 file.
//
//   SearchBench DIARY.DYR TEXT.txt KOYO-CLI [benchmark options]
//
// bench/search-vs-grep.sh makes the files with make-test-diary and runs it.
#include "features/EntryListState.h"
#include "features/EntryQueries.h"
#include "store/DiaryFile.h"
#include "text/Cp932.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string g_diary, g_text, g_cli;
const std::string kWord = "紫陽花";

// Where the programs' output goes. Not /dev/null: GNU grep stops at the
// first match when its output goes there (it has nothing to write but its
// status), so it would read a few hundred kilobytes of the text instead of
// counting through all of it. Into a file, both programs do the whole work.
std::string g_output;

// Runs a program with its output written over g_output; its exit status.
int RunQuietly(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, g_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& words) {
    for (auto _ : state)
        if (RunQuietly(words) != 0)
            state.SkipWithError("the program failed");
}

void GrepProcess(benchmark::State& state) { RunProcess(state, {"grep", "-F", "-c", kWord, g_text}); }

void KoyoCliSearchProcess(benchmark::State& state) {
    RunProcess(state, {g_cli, "search", g_diary, kWord});
}

// The diary as the window has it: opened with its working copy.
class OpenDiary {
public:
    OpenDiary() { ok = store.Open(g_diary, false); }
    koyo::CDiaryFile store{koyo::KIND_DIARY};
    bool ok = false;
};

void Search(benchmark::State& state, bool fold) {
    OpenDiary diary;
    if (!diary.ok) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    koyo::SearchQuery query;
    query.key = koyo::Utf8ToCp932(fold ? "あじさい" : kWord);
    query.fold = fold;
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(koyo::SearchEntries(diary.store, query, count));
    state.counters["days_found"] = count;
}

void SearchEntries(benchmark::State& state) { Search(state, false); }
void SearchEntriesFolded(benchmark::State& state) { Search(state, true); }

void ListWrittenYears(benchmark::State& state) {
    OpenDiary diary;
    if (!diary.ok) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(koyo::ListWrittenYears(diary.store));
}

// Switching years in the list window fills the day list of the new year.
void FillDayListOfAYear(benchmark::State& state) {
    OpenDiary diary;
    const koyo::YearDaysList written = koyo::ListWrittenYears(diary.store);
    if (!diary.ok || written.Empty()) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    const koyo::YearDays& year = *written.Find(written.LastYear());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            koyo::FillDayList(diary.store, koyo::ListKind::WrittenDays, year));
}

// Opening the list window: the written years and the lists of the day shown.
void OpenListWindow(benchmark::State& state) {
    OpenDiary diary;
    if (!diary.ok) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    for (auto _ : state) {
        koyo::EntryListState list(diary.store, koyo::ListKind::AllDays, 2025, 150);
        list.Open();
        benchmark::DoNotOptimize(list.DayLines().data());
    }
}

// Choosing another year in the list window: its 365 or 366 lines.
void SwitchListYear(benchmark::State& state) {
    OpenDiary diary;
    koyo::EntryListState list(diary.store, koyo::ListKind::AllDays, 2025, 150);
    list.Open();
    if (!diary.ok || list.YearLines().size() < 2) {
        state.SkipWithError("opening the diary failed");
        return;
    }
    int year = list.YearLines().front();
    for (auto _ : state) {
        list.SelectYear(year);
        year = year == list.YearLines().front() ? list.YearLines().back() : list.YearLines().front();
    }
}

} // namespace

BENCHMARK(GrepProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(KoyoCliSearchProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchEntriesFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(ListWrittenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(FillDayListOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenListWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchListYear)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 4) {
        std::cerr << "usage: SearchBench DIARY.DYR TEXT.txt KOYO-CLI [benchmark options]\n";
        return 2;
    }
    g_diary = argv[1];
    g_text = argv[2];
    g_cli = argv[3];
    g_output = g_text + ".out";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

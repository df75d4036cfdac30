// Speed of the CP932 codec over a diary-sized body of mixed Japanese text.
#include "text/Cp932.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kTextBytes = 20 * 1024 * 1024;

// One day's entry: kanji, kana, full- and half-width signs, ASCII, line ends
// and the odd character CP932 lacks.
const std::string& Utf8Text() {
    static const std::string text = [] {
        const std::string day =
            "2024年4月1日（月）晴れ。朝7時に起きて、駅前の喫茶店でコーヒーを飲んだ。\r\n"
            "午後は図書館で『日本の歳時記』を読む。桜が満開で、川沿いの道は人でいっぱい。\r\n"
            "ﾒﾓ: 牛乳・卵・ﾊﾟﾝを買う ①郵便局 ②銀行 ～18:30 ㈱山田商事へ電話。\r\n"
            "夕食は鍋。久しぶりに家族全員がそろった 😀 明日も早い。\r\n\r\n";
        std::string all;
        all.reserve(kTextBytes + day.size());
        while (all.size() < kTextBytes)
            all += day;
        return all;
    }();
    return text;
}

void EncodeUtf8ToCp932(benchmark::State& state) {
    const std::string& utf8 = Utf8Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(koyo::Utf8ToCp932(utf8));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}

void DecodeCp932ToUtf8(benchmark::State& state) {
    const std::string cp932 = koyo::Utf8ToCp932(Utf8Text());
    for (auto _ : state)
        benchmark::DoNotOptimize(koyo::Cp932ToUtf8(cp932));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cp932.size()));
}

} // namespace

BENCHMARK(EncodeUtf8ToCp932)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeCp932ToUtf8)->Unit(benchmark::kMillisecond);

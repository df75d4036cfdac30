// make-test-diary OUTPUT.DYR [--text OUTPUT.txt] [--first-year YEAR] [--years N] [--seed N]
//
// Writes a diary with one entry for every day of N years (30 by default,
// from 1996: 10,958 days), each about 600 bytes of Japanese made from a
// pool of sentences, with weather and feeling marks. One day in forty is
// longer and takes continuation blocks. The same arguments always give the
// same diary, byte for byte apart from the header's times. In June some days
// mention 紫陽花, あじさい or ｱｼﾞｻｲ, so the search has something to find.
//
// --text also writes every day's text, in date order, as one UTF-8 file with
// LF line ends, for comparing with tools that read plain text.

#include "calendar/Calendar.h"
#include "calendar/DateTime.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"
#include "text/Cp932.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace koyo;

constexpr const char* kSentences[] = {
    "朝六時半に起きて、窓を開けると冷たい風が入ってきた。",
    "駅まで歩く途中、公園の梅がほころび始めているのに気づく。",
    "午前中は会議が二つ、午後は資料づくりで終わってしまった。",
    "帰りに本屋へ寄って『季節の言葉』という文庫本を買う。",
    "夕食は鍋焼きうどん。母から電話があり、週末に帰ると伝えた。",
    "雨が一日中降り続いて、洗濯物が乾かない。",
    "久しぶりに友人と会い、駅前の喫茶店で二時間も話しこんだ。",
    "庭の草むしりをしたら、腰が痛くなった。",
    "新しい手帳をおろす。今年こそ毎日書き続けたい。",
    "図書館で借りた本の返却日を忘れていて、慌てて返しに行った。",
    "夜、星がよく見えた。オリオン座の三つ星がはっきりと分かる。",
    "子どもの運動会。かけっこで二等になり、とても喜んでいた。",
    "台風が近づいているらしく、夕方から風が強くなってきた。",
    "スーパーで秋刀魚が安かったので、塩焼きにした。",
    "ピアノの練習を三十分。指がなかなか思うように動かない。",
    "会社の帰りに同僚とラーメンを食べた。味噌味がおいしかった。",
    "今日は一日家で掃除と片づけ。押し入れから古いアルバムが出てきた。",
    "散歩の途中で猫が日向ぼっこをしていた。",
    "電車が遅れて、約束の時間に十分遅れてしまった。",
    "夕焼けがきれいで、思わず写真を撮った。",
    "ABC商店でノートを3冊と、ボールペンを2本買った。",
    "ﾒﾓ: 来週の水曜日までに書類を出すこと。",
    "風邪気味なので、早めに寝ることにする。",
    "祖母の家で柿をもらった。甘くておいしい。",
    "初雪。道がすべりやすいので気をつけて歩いた。",
};

constexpr const char* kJuneSentences[] = {
    "雨上がりの庭で紫陽花が青く色づいていた。",
    "お寺の参道にあじさいがたくさん咲いていた。",
    "ｱｼﾞｻｲの鉢植えを玄関に置いた。",
};

struct Options {
    std::string output;
    std::string textOutput;
    int firstYear = 1996;
    int years = 30;
    unsigned seed = 1;
};

bool ParseNumber(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < low || n > high)
        return false;
    value = static_cast<int>(n);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const bool hasValue = i + 1 < argc;
        int seed = 0;
        if (word == "--text" && hasValue)
            options.textOutput = argv[++i];
        else if (word == "--first-year" && hasValue) {
            if (!ParseNumber(argv[++i], kFirstYear, kLastYear, options.firstYear))
                return false;
        } else if (word == "--years" && hasValue) {
            if (!ParseNumber(argv[++i], 1, kLastYear - kFirstYear + 1, options.years))
                return false;
        } else if (word == "--seed" && hasValue) {
            if (!ParseNumber(argv[++i], 0, 1 << 30, seed))
                return false;
            options.seed = static_cast<unsigned>(seed);
        } else if (options.output.empty() && !word.starts_with("--"))
            options.output = argv[i];
        else
            return false;
    }
    return !options.output.empty() && options.firstYear + options.years - 1 <= kLastYear;
}

// One day's text in UTF-8 with CR LF: sentences until about 600 bytes of
// CP932, or about 2,500 on a long day.
std::string DayText(std::mt19937& random, std::uint8_t month) {
    const std::size_t target = random() % 40 == 0 ? 2400 + random() % 200 : 540 + random() % 120;
    std::string text;
    std::size_t cp932Size = 0;
    if (month == 6 && random() % 8 == 0) {
        const char* line = kJuneSentences[random() % std::size(kJuneSentences)];
        text += std::string(line) + "\r\n";
        cp932Size += Utf8ToCp932(line).size() + 2;
    }
    while (cp932Size < target) {
        const char* line = kSentences[random() % std::size(kSentences)];
        text += std::string(line) + "\r\n";
        cp932Size += Utf8ToCp932(line).size() + 2;
    }
    return text;
}

std::string WithLf(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: make-test-diary OUTPUT.DYR [--text OUTPUT.txt] [--first-year YEAR] "
                     "[--years N] [--seed N]\n";
        return 2;
    }
    std::mt19937 random(options.seed);
    CDiaryFile store(KIND_DIARY);
    // What went wrong in the store goes to standard error.
    const auto storeFailed = [&store] {
        ReportErrorsOf(store);
        return 1;
    };
    if (!store.Create())
        return storeFailed();
    std::ofstream plain;
    if (!options.textOutput.empty()) {
        plain.open(options.textOutput, std::ios::binary | std::ios::trunc);
        if (!plain) {
            std::cerr << "make-test-diary: cannot write " << options.textOutput << '\n';
            return 1;
        }
    }
    const std::int64_t first = DaysFromCivil(options.firstYear, 1, 1);
    const std::int64_t end = DaysFromCivil(options.firstYear + options.years, 1, 1);
    for (std::int64_t n = first; n < end; ++n) {
        int y = 0, m = 0, d = 0;
        CivilFromDays(n, y, m, d);
        auto entry = store.GetEntry(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                                    static_cast<std::uint8_t>(d));
        const std::string text = DayText(random, static_cast<std::uint8_t>(m));
        entry->weather = static_cast<std::uint8_t>(random() % 13);
        entry->feeling = static_cast<std::uint8_t>(random() % 13);
        if (!store.WriteMarks(*entry) || !store.WriteEntryText(*entry, Utf8ToCp932(text)))
            return storeFailed();
        if (plain)
            plain << WithLf(text) << '\n';
    }
    if (plain && !plain.flush()) {
        std::cerr << "make-test-diary: cannot write " << options.textOutput << '\n';
        return 1;
    }
    return store.Save(options.output, false, false) ? 0 : storeFailed();
}

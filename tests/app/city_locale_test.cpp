// The demo in both locales: `--locale CN` plays the same session with the interface in
// Chinese. Every line of the two logs is the same but for the texts the language swap
// changes (the panels' titles, the canvases' swap reports), the host's toasts, the EN
// build's own interstitials and the lines that name the locale or the wall time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/run_city.h"

namespace {

bool IsInterstitialLine(const std::string& line) {
    return line == "==showInsert==" || line == "[host] interstitial shown" || line == "[host] interstitial closed";
}

// The log's lines but those naming the locale or the wall time and the interstitials' (the
// EN build shows one every minute on its own, the domestic build does not), which are
// counted.
std::vector<std::string> Lines(const std::string& text, int* interstitials) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (IsInterstitialLine(line)) {
            ++*interstitials;
            continue;
        }
        if (line.rfind("city: locale", 0) != 0 && line.find("of wall time") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST(CityLocale, TheChineseDemoSwapsThePanelTextsAndNothingElse) {
    const app_tests::RunResult en = app_tests::RunCity("--demo --locale EN", app_tests::Streams::StdoutAndStderr);
    const app_tests::RunResult cn = app_tests::RunCity("--demo --locale CN", app_tests::Streams::StdoutAndStderr);
    ASSERT_EQ(en.status, 0) << en.out;
    ASSERT_EQ(cn.status, 0) << cn.out;

    // The Chinese run reports each canvas it swapped; the English run swaps nothing.
    int enInterstitials = 0, cnInterstitials = 0;
    std::vector<std::string> enLines = Lines(en.out, &enInterstitials), cnLines;
    int swapReports = 0;
    for (const std::string& line : Lines(cn.out, &cnInterstitials)) {
        if (line.rfind("LanguageManager: 'Canvas' in Chinese:", 0) == 0) {
            ++swapReports;
            continue;
        }
        cnLines.push_back(line);
    }
    EXPECT_EQ(swapReports, 3) << "the menu's canvas (twice: before and after the first-run benchmark) and the game's";
    EXPECT_EQ(en.out.find("LanguageManager:"), std::string::npos);

    ASSERT_EQ(enLines.size(), cnLines.size());
    const std::pair<std::string, std::string> swapped[] = {
        {"Panel: Loading \"LOADING\"", "Panel: Loading \"加载中\""},
        {"Panel: Pause \"PAUSE\"", "Panel: Pause \"暂停\""},
        // The ad bridge is made for the build's locale area: its toasts are the domestic ones.
        {"[host] toast: Watch the full video for a reward", "[host] toast: 观看完整视频可获得奖励"},
        {"[host] toast: Reward for success", "[host] toast: 成功获得奖励"},
    };
    int seen[std::size(swapped)] = {};
    for (std::size_t i = 0; i < enLines.size(); ++i) {
        if (enLines[i] == cnLines[i]) continue;
        bool expected = false;
        for (std::size_t k = 0; k < std::size(swapped); ++k) {
            if (enLines[i] == swapped[k].first && cnLines[i] == swapped[k].second) {
                expected = true;
                ++seen[k];
            }
        }
        EXPECT_TRUE(expected) << "line " << i << " differs: \"" << enLines[i] << "\" / \"" << cnLines[i] << "\"";
    }
    for (std::size_t k = 0; k < std::size(swapped); ++k) EXPECT_GE(seen[k], 1) << swapped[k].first;
    // Only the EN build shows an interstitial of its own every minute.
    EXPECT_GT(enInterstitials, cnInterstitials);
    // Texts fixed in Chinese stay as they are in both: the message log's formats.
    EXPECT_NE(en.out.find("HUD: mm9 弹药"), std::string::npos);
    EXPECT_NE(cn.out.find("HUD: mm9 弹药"), std::string::npos);
}

} // namespace

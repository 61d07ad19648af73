// A seam for tests: answers are queued in advance and every question and
// notice is recorded with its exact text and the box the desktop makes of
// it, so a test can assert the words and buttons the user would see.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/desktop_seam.h"
#include "engine/run_messages.h"
#include "support/user_seam.h"
#include "tv/commands.h"

namespace lorven {

// The messages of a test, each with the box options it shows with, and
// the answers queued for them (cm… codes; cmYes when none is left).
struct QueuedMessages {
    struct Shown {
        std::string text;
        uint16_t options = 0;
    };
    std::deque<uint16_t> messageAnswers;
    std::vector<Shown> asked;

    uint16_t Record(std::string text, uint16_t options) {
        asked.push_back({std::move(text), options});
        if (messageAnswers.empty()) return cmYes;
        const uint16_t answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& q : asked) texts.push_back(q.text);
        return texts;
    }
};

class QueuedSeam : public UserSeam, public QueuedMessages {
public:
    struct Input {
        uint16_t command = cmOK;
        std::string answer;
    };

    std::deque<Input> inputAnswers;  // when empty: cmOK, answer unchanged
    std::vector<std::string> inputLabels;
    int32_t lastProgressLine = 0;

    Answer Ask(const Question& question) override {
        return AnswerOf(Record(QuestionText(question), BoxOptions(question.kind)));
    }
    void Tell(const Notice& notice) override { Record(NoticeText(notice), BoxOptions(notice.kind)); }
    Answer AskCapitalization(const std::string& word, std::string& answer) override {
        inputLabels.push_back("Capitalize:" + word + ":" + std::to_string(word.size()));
        if (inputAnswers.empty()) return Answer::Yes;
        const Input input = inputAnswers.front();
        inputAnswers.pop_front();
        if (input.command != cmCancel) answer = input.answer;
        return input.command == cmCancel ? Answer::Cancel : Answer::Yes;
    }
    void ShowProgressLine(int32_t lineNo) override { lastProgressLine = lineNo; }
};

}  // namespace lorven

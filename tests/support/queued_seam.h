// A seam for tests: answers are queued in advance and every question is
// recorded with its exact text and options, so a test can assert the words
// and buttons the user would see.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "support/commands.h"
#include "support/user_seam.h"

namespace lorven {

class QueuedSeam : public UserSeam {
public:
    struct Question {
        std::string text;
        uint16_t options = 0;
    };
    struct Input {
        uint16_t command = cmOK;
        std::string answer;
    };

    std::deque<uint16_t> messageAnswers;  // when empty: cmYes
    std::deque<Input> inputAnswers;       // when empty: cmOK, answer unchanged
    std::vector<Question> asked;
    std::vector<std::string> inputLabels;
    int32_t lastProgressLine = 0;

    uint16_t MessageBox(std::string_view text, uint16_t options) override {
        asked.push_back({std::string(text), options});
        if (messageAnswers.empty()) return cmYes;
        const uint16_t answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    uint16_t InputBox(const std::string& title, const std::string& labelText, std::string& answer,
                      int limit) override {
        inputLabels.push_back(title + ":" + labelText + ":" + std::to_string(limit));
        if (inputAnswers.empty()) return cmOK;
        const Input input = inputAnswers.front();
        inputAnswers.pop_front();
        if (input.command != cmCancel) answer = input.answer;
        return input.command;
    }
    void ShowProgressLine(int32_t lineNo) override { lastProgressLine = lineNo; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Question& q : asked) texts.push_back(q.text);
        return texts;
    }
};

}  // namespace lorven

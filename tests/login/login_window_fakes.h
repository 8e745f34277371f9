/*
 * Stands in for the client and the window services behind the login windows. A test sets the
 * public fields first, drives a window, then reads back what was recorded. Calls that would leave
 * the program, such as opening a page or sending a packet, only append to a vector or raise a
 * counter. Boxes return at once, so no person is needed. The second type keeps copies of texts
 * that arrive as raw pointers and passes the message on to its base.
 */
#pragma once
// The login windows' client for tests: boxes answered from a queue, sounds,
// pages and packets recorded, texts "T<id>", and a settings store of its
// own in the test's temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "login/login_window_client.h"
#include "platform/core/settings.h"
#include "ui/fake_window_services.h"

struct RecordingWindowClient final : login::ILoginWindowClient {
    explicit RecordingWindowClient(const std::string& name) : store(::testing::TempDir() + name) {}

    int ServiceType() override { return service; }
    int LoginState() override { return state; }
    std::string MsgStr(int id) override { return "T" + std::to_string(id); }
    int ErrorMsg(const std::string& text, int kind) override {
        boxes.push_back(text);
        // With no answer queued, kind 2 gives 151 and other kinds give 147, so a test queues only
        // the answers that should differ.
        if (answers.empty()) return kind == 2 ? 151 : 147;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PlaySound(const char* name) override { sounds.emplace_back(name); }
    bool HasOpeningMovie() override { return movie; }
    void PlayOpeningMovie() override { ++moviesPlayed; }
    int LoginSiteChoice() override { return siteChoice; }
    std::string PublisherSignUpAddress() override { return "https://publisher.example/join"; }
    std::string RegistrationAddress() override { return "https://quorvane.example/register"; }
    void QuitAndOpenPage(const std::string& url) override { pages.push_back(url); }
    void PrepareReplayList() override { ++replayLists; }
    bool SendPacket(uint8_t* packet, int length) override {
        // Copies `length` bytes, so the record stays valid after the caller's buffer is gone.
        packets.emplace_back(packet, packet + length);
        return true;
    }
    platform::SettingsStore& Settings() override { return store; }
    std::string ProgramKey() override { return key; }

    int service = 1, state = 6, siteChoice = 0;
    bool movie = false;
    int moviesPlayed = 0, replayLists = 0;
    std::deque<int> answers;
    std::vector<std::string> boxes, sounds, pages;
    std::vector<std::vector<uint8_t>> packets;
    // The file name comes from the constructor, so tests that give different names do not share
    // settings.
    platform::SettingsStore store;
    std::string key = "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane";
};

// Window services that also keep the texts handed over with mode messages
// 10007 and 10008 as they were when sent.
struct TextKeepingServices final : FakeWindowServices {
    struct Text {
        int message;
        std::string text;
        bool operator==(const Text&) const = default;
    };
    std::vector<Text> texts;
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        // The text is copied before the base sees the message; a zero `a` carries no text and is
        // skipped.
        if ((message == 10007 || message == 10008) && a) texts.push_back({message, reinterpret_cast<const char*>(a)});
        FakeWindowServices::SendModeMsg(message, a, b);
    }
};

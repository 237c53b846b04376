#pragma once
// The built lootguard executable, run as testers and tools run it: a child process with its
// standard input and output on pipes and its standard error in a file.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lootguard::test {

class Child {
public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& errorFile) {
        ::signal(SIGPIPE, SIG_IGN); // a child that died must fail the test, not end it
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            for (int fd : {in[0], in[1], out[0], out[1], err})
                ::close(fd);
            std::vector<char*> argv;
            std::string binary = LOOTGUARD_BINARY;
            argv.push_back(binary.data());
            std::vector<std::string> copies = args;
            for (std::string& a : copies)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toChild = in[1];
        fromChild = out[0];
    }
    ~Child() {
        CloseInput();
        if (fromChild >= 0) ::close(fromChild);
        if (pid > 0 && !waited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    void Send(const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(::write(toChild, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseInput() {
        if (toChild >= 0) ::close(toChild);
        toChild = -1;
    }
    // The next line of standard output; nullopt at its end or after the timeout.
    std::optional<std::string> ReadLine(int timeoutMs = 60000) {
        for (;;) {
            if (auto newline = buffer.find('\n'); newline != std::string::npos) {
                std::string line = buffer.substr(0, newline);
                buffer.erase(0, newline + 1);
                return line;
            }
            pollfd p{fromChild, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
            char chunk[4096];
            ssize_t n = ::read(fromChild, chunk, sizeof(chunk));
            if (n <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::string ReadAll() {
        std::string all;
        while (auto line = ReadLine())
            all += *line + "\n";
        return all + buffer;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    bool waited = false;
    std::string buffer;
};

} // namespace lootguard::test

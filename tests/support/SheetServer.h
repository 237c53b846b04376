#pragma once
// A small HTTP server on 127.0.0.1 for the remote-configuration tests: it answers
// /spreadsheets/d/<document>/export with what the test set for that document (status, body, a
// delay), and counts the requests. It runs on its own thread for the life of the object.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::test {

class SheetServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };

    SheetServer() {
        server.Get(R"(/spreadsheets/d/([^/]+)/export)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       Answer answer;
                       {
                           std::lock_guard lock(mutex);
                           ++requests;
                           lastQuery = request.params.count("gid") ? request.get_param_value("gid") : "";
                           lastFormat = request.get_param_value("format");
                           auto it = answers.find(request.matches[1]);
                           if (it == answers.end())
                               answer.status = 404;
                           else
                               answer = it->second;
                       }
                       // A slow answer ends early once the server stops, so no test waits for it.
                       for (int waited = 0; waited < answer.delayMs && !stopping; waited += 10)
                           std::this_thread::sleep_for(std::chrono::milliseconds(10));
                       response.status = answer.status;
                       response.set_content(answer.body, "text/csv");
                   });
        // One request per connection: a kept-alive client connection would hold stop() up.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop runs would be lost and the loop would never end.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SheetServer() {
        stopping = true;
        server.stop();
        thread.join();
    }

    void Serve(const std::string& document, Answer answer) {
        std::lock_guard lock(mutex);
        answers[document] = std::move(answer);
    }
    // The document base address that reaches this server.
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(port) + "/spreadsheets/d/";
    }
    int Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::string LastGid() const {
        std::lock_guard lock(mutex);
        return lastQuery;
    }
    std::string LastFormat() const {
        std::lock_guard lock(mutex);
        return lastFormat;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    int requests = 0;
    std::string lastQuery;
    std::string lastFormat;
};

} // namespace platform::test

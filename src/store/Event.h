#pragma once

#include <functional>
#include <vector>

namespace store {

// A list of handlers run in the order they were connected. A handler
// refuses by throwing; the remaining handlers do not run.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    void connect(Handler h) { handlers_.push_back(std::move(h)); }
    void operator()(Args... args) const
    {
        for (const auto& h : handlers_)
            h(args...);
    }
    bool empty() const { return handlers_.empty(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace store

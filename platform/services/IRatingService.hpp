#pragma once

namespace pobbin {

// The store's "rate this game" prompt.
class IRatingService {
public:
    virtual ~IRatingService() = default;
    virtual void RequestReview() = 0;
};

}  // namespace pobbin

#pragma once
#include "platform/services/IRatingService.hpp"

namespace pobbin {

class IAnalyticsService;

// The desktop has no store to open: the request is recorded ("rating_requested") and logged.
class LocalRatingService : public IRatingService {
public:
    explicit LocalRatingService(IAnalyticsService& analytics) : analytics_(analytics) {}
    void RequestReview() override;

private:
    IAnalyticsService& analytics_;
};

}  // namespace pobbin

#pragma once

#include <functional>
#include <memory>

#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The bug-report sender the report popup works with; the support service implements it.
class IReportService {
public:
    virtual ~IReportService() = default;
};

// The report popup (PopupIndex::Report): the sender it hands the player's report to.
struct ReportPopupState : IPopupState {
    explicit ReportPopupState(std::shared_ptr<IReportService> service) : reportService(std::move(service)) {}
    std::shared_ptr<IReportService> reportService;

    // A new sender for each opening, filled by the support service at its start-up; empty, the
    // popup gets none.
    inline static std::function<std::shared_ptr<IReportService>()> newReportService;
};

}  // namespace Game::GameSystem

#pragma once

namespace Game::App {

// `clawrun --health-check`: one reachability check (no request), then the configured
// environment's health check: both servers' "/api/ping", one after the other, a line each
// ("CasUrl: [0] ", "GameUrl: [503] Service Unavailable"). Exit 0 when both succeeded, else 1.
int RunHealthCheck();

}  // namespace Game::App

#pragma once

#include "platform/services.h"

#include <memory>

namespace platform {

// The program's own services: Qt's message boxes, screen, sound and desktop.
class RealServices {
public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;

    const Services& services() const { return m_services; }

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    Services m_services;
};

} // namespace platform

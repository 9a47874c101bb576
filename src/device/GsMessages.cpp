#include "GsMessages.h"

namespace orv {

uint8_t GsChecksum(const uint8_t* bytes, std::size_t count)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
    return static_cast<uint8_t>((128 - sum % 128) % 128);
}

std::optional<GsMessage> BuildGsDataSet(uint8_t addrHigh, uint8_t addrMid, uint8_t addrLow,
                                        int32_t value)
{
    if (!IsDataByte(value) || addrHigh > 0x7F || addrMid > 0x7F || addrLow > 0x7F)
        return std::nullopt;
    GsMessage m = {0xF0, 0x41, kGsDeviceId, 0x42, 0x12, addrHigh, addrMid, addrLow,
                   static_cast<uint8_t>(value), 0x00, 0xF7};
    m[9] = GsChecksum(&m[5], 4);
    return m;
}

std::optional<GsMessage> BuildGsEffectParam(GsEffectParam param, int32_t value)
{
    return BuildGsDataSet(0x40, 0x01, param, value);
}

std::optional<uint8_t> GsPartBlock(int32_t channel)
{
    if (channel < 1 || channel > 16) return std::nullopt;
    if (channel == 10) return uint8_t{0x10};
    return static_cast<uint8_t>(channel < 10 ? 0x10 + channel : 0x10 + channel - 1);
}

std::optional<GsMessage> BuildGsChannelSwitch(int32_t channel, bool on)
{
    const std::optional<uint8_t> block = GsPartBlock(channel);
    if (!block) return std::nullopt;
    return BuildGsDataSet(0x40, *block, 0x02, on ? channel - 1 : 0x10);
}

}  // namespace orv

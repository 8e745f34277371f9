#pragma once
// The storage's count, kind and closing, the bank balance with its deposits
// and withdrawals, and the results of mail and of the auction house.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class BankMailPackets {
public:
    explicit BankMailPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnStorageOpened(const uint8_t* packet, int length);
    void OnStorageClosed(const uint8_t* packet, int length);
    void OnStorageClosedByServer(const uint8_t* packet, int length);
    void OnStorageKind(const uint8_t* packet, int length);
    void OnBankBalance(const uint8_t* packet, int length);
    void OnBankDeposit(const uint8_t* packet, int length);
    void OnBankWithdrawal(const uint8_t* packet, int length);
    void OnMailAttachResult(const uint8_t* packet, int length);
    void OnMailSendResult(const uint8_t* packet, int length);
    void OnNewMail(const uint8_t* packet, int length);
    void OnMailListOpened(const uint8_t* packet, int length);
    void OnMailReturnResult(const uint8_t* packet, int length);
    void OnAuctionResult(const uint8_t* packet, int length);
    void OnAuctionBidResult(const uint8_t* packet, int length);
    void OnAuctionOpened(const uint8_t* packet, int length);

private:
    void OnBankTransfer(bool deposit, const uint8_t* packet, int length);
    PacketContext& m_context;
};

} // namespace game

#pragma once

// The manager of one account's realtime streams: its contract-notice stream, and per product a
// slot with that product's contract-price and asking-price streams. Records go to the user's
// delegates, which it holds weakly; links back to the manager are weak too. No console command
// starts a stream yet.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/account.hpp"
#include "vexome/realtime/stream_sockets.hpp"

namespace vexo {

class VexoAuction;

class VexoAuctionPriceDelegate {
public:
    virtual ~VexoAuctionPriceDelegate() = default;
    virtual void auction(VexoAuction& auction, const Domestic::ContractPrice& contactPrice) = 0;
    virtual void auction(VexoAuction& auction, const Domestic::AskingPrice& askingPrice) = 0;
};

class VexoAutionNoticeDelegate {
public:
    virtual ~VexoAutionNoticeDelegate() = default;
    virtual void auction(VexoAuction& auction, const Domestic::ContractNotice& contactNotice) = 0;
};

// Made with std::make_shared: the receivers reach the manager through a weak link.
class VexoAuction : public std::enable_shared_from_this<VexoAuction> {
public:
    class Slot;

    // Forwards the records of one kind from a price socket to its slot's delegate.
    template <class Record>
    class PriceReceiver final : public Domestic::WebSocketDelegate {
    public:
        PriceReceiver(std::shared_ptr<Slot> slot, std::weak_ptr<VexoAuction> owner);
        void didPingpong(Domestic::AuthWebSocket&, const std::string&) override {}
        void didReceive(Domestic::AuthWebSocket& socket, const Domestic::WebSocketItem& item) override;
        // Ends the slot's ownership cycle; nothing is forwarded afterwards.
        void unlink();

    private:
        std::mutex mutex_;
        std::shared_ptr<Slot> slot_;
        std::weak_ptr<VexoAuction> owner_;
    };
    using ContractPriceReceiver = PriceReceiver<Domestic::ContractPrice>;
    using AskingPriceReceiver = PriceReceiver<Domestic::AskingPrice>;

    class ContractNoticeReceiver final : public Domestic::WebSocketDelegate {
    public:
        ContractNoticeReceiver(std::weak_ptr<VexoAutionNoticeDelegate> delegate, std::weak_ptr<VexoAuction> owner);
        void didPingpong(Domestic::AuthWebSocket&, const std::string&) override {}
        void didReceive(Domestic::AuthWebSocket& socket, const Domestic::WebSocketItem& item) override;
        void clearDelegate();

    private:
        std::mutex mutex_;
        std::weak_ptr<VexoAutionNoticeDelegate> delegate_;
        std::weak_ptr<VexoAuction> owner_;
    };

    // The two price streams of one product.
    class Slot {
    public:
        explicit Slot(std::weak_ptr<VexoAuctionPriceDelegate> delegate);

        void setup(std::shared_ptr<Domestic::ContractPriceWebSocket> contractPrice,
                   std::shared_ptr<Domestic::AskingPriceWebSocket> askingPrice);
        // Unlinks both receivers from the slot and the manager.
        void cleanup();

        std::shared_ptr<Domestic::ContractPriceWebSocket> contractPrice() const;
        std::shared_ptr<Domestic::AskingPriceWebSocket> askingPrice() const;
        std::shared_ptr<VexoAuctionPriceDelegate> delegate() const;
        std::shared_ptr<ContractPriceReceiver> contractPriceReceiver() const;
        std::shared_ptr<AskingPriceReceiver> askingPriceReceiver() const;
        void setReceivers(std::shared_ptr<ContractPriceReceiver> contractPrice,
                          std::shared_ptr<AskingPriceReceiver> askingPrice);

    private:
        mutable std::mutex mutex_;
        std::shared_ptr<Domestic::ContractPriceWebSocket> contractPrice_;
        std::shared_ptr<Domestic::AskingPriceWebSocket> askingPrice_;
        std::weak_ptr<VexoAuctionPriceDelegate> delegate_;
        std::shared_ptr<ContractPriceReceiver> contractPriceReceiver_;
        std::shared_ptr<AskingPriceReceiver> askingPriceReceiver_;
    };

    VexoAuction(VexoAccount& account, bool loggable);

    // Each stream started asks the broker for a new approval key. GeneralError::invalidAccessToken
    // without a login; every other failure is passed on.
    // Opens and subscribes the account's notice stream; what subscribe answered.
    bool startNotice(std::weak_ptr<VexoAutionNoticeDelegate> delegate);
    // Unsubscribes and closes it; false without one. The socket stays stored.
    bool stopNotice();
    // Opens and subscribes both price streams of a product (two keys): cannotSubscribeWebSocket
    // when one is refused. On any failure no slot is added and a connected socket stays open.
    std::shared_ptr<Slot> addSlot(const std::string& productNo, std::weak_ptr<VexoAuctionPriceDelegate> delegate);
    // The first slot, in order of addition, of the product.
    std::shared_ptr<Slot> getSlot(const std::string& productNo) const;
    // Forgets the first slot of the product without closing its streams.
    bool removeSlot(const std::string& productNo);

    std::vector<std::shared_ptr<Slot>> slots() const;
    std::shared_ptr<Domestic::ContractNoticeWebSocket> contractNotice() const;
    std::shared_ptr<ContractNoticeReceiver> contractNoticeReceiver() const;
    bool loggable() const { return loggable_; }

private:
    // Whether the logged-in account is a mock one; invalidAccessToken without a login.
    bool loggedInIsMock() const;
    VexoWebSocketCredential newCredential(bool isMock);
    std::vector<std::shared_ptr<Slot>>::const_iterator findSlot(const std::string& productNo) const;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Slot>> slots_;
    const bool loggable_;
    VexoAccount& account_;
    std::shared_ptr<Domestic::ContractNoticeWebSocket> contractNotice_;
    std::shared_ptr<ContractNoticeReceiver> contractNoticeReceiver_;
};

} // namespace vexo

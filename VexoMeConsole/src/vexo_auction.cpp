/*
 * Opens an account's realtime streams and hands their records to the user's delegates. A socket
 * calls its receiver, which takes the record out of the item and passes it on with the manager,
 * for prices by way of the slot's delegate. A slot and its two price receivers own each other, so
 * cleanup has to run before they can be freed. The manager, the slots and the receivers each guard
 * their links with a mutex of their own, and pointers are copied out under it so that delegates
 * and sockets are called without it.
 */
#include "vexo_auction.hpp"

#include <algorithm>

namespace vexo {

using Domestic::AskingPrice;
using Domestic::ContractNotice;
using Domestic::ContractPrice;
using Domestic::WebSocketData;
using Domestic::WebSocketItem;

namespace {

// The item is a variant that may hold data, itself a variant of record kinds. Null when either
// level holds something else, which the receivers take as nothing to forward.
template <class Record>
const Record* recordOf(const WebSocketItem& item) {
    const auto* data = std::get_if<WebSocketData>(&item);
    return data ? std::get_if<Record>(data) : nullptr;
}

} // namespace

template <class Record>
VexoAuction::PriceReceiver<Record>::PriceReceiver(std::shared_ptr<Slot> slot, std::weak_ptr<VexoAuction> owner)
    : slot_(std::move(slot)), owner_(std::move(owner)) {}

template <class Record>
void VexoAuction::PriceReceiver<Record>::didReceive(Domestic::AuthWebSocket&, const WebSocketItem& item) {
    std::shared_ptr<Slot> slot;
    std::shared_ptr<VexoAuction> owner;
    {
        // The lock covers the copying only. A delegate may call removeSlot from its callback,
        // which ends in unlink on this same mutex and would deadlock if it were still held. The
        // copies keep the slot and the manager alive during the call, and a record already on its
        // way can still arrive after unlink.
        std::lock_guard lock(mutex_);
        slot = slot_;
        owner = owner_.lock();
    }
    if (!owner || !slot) return;
    const auto* record = recordOf<Record>(item);
    if (!record) return;
    if (auto delegate = slot->delegate()) delegate->auction(*owner, *record);
}

template <class Record>
void VexoAuction::PriceReceiver<Record>::unlink() {
    // Both links are cleared under the lock didReceive copies them under, so it sees both or
    // neither.
    std::lock_guard lock(mutex_);
    slot_.reset();
    owner_.reset();
}

// The template's members are defined in this file only, so the two kinds in use are instantiated
// here for other files to link against.
template class VexoAuction::PriceReceiver<ContractPrice>;
template class VexoAuction::PriceReceiver<AskingPrice>;

VexoAuction::ContractNoticeReceiver::ContractNoticeReceiver(std::weak_ptr<VexoAutionNoticeDelegate> delegate,
                                                            std::weak_ptr<VexoAuction> owner)
    : delegate_(std::move(delegate)), owner_(std::move(owner)) {}

void VexoAuction::ContractNoticeReceiver::didReceive(Domestic::AuthWebSocket&, const WebSocketItem& item) {
    std::shared_ptr<VexoAutionNoticeDelegate> delegate;
    std::shared_ptr<VexoAuction> owner;
    {
        // Weak links suffice here, as no slot is involved and no cycle arises. As in the price
        // receivers, the lock is released before the delegate is called.
        std::lock_guard lock(mutex_);
        delegate = delegate_.lock();
        owner = owner_.lock();
    }
    if (!owner || !delegate) return;
    if (const auto* notice = recordOf<ContractNotice>(item)) delegate->auction(*owner, *notice);
}

void VexoAuction::ContractNoticeReceiver::clearDelegate() {
    std::lock_guard lock(mutex_);
    // An empty delegate link is enough to stop forwarding, so the link to the manager can stay.
    delegate_.reset();
}

VexoAuction::Slot::Slot(std::weak_ptr<VexoAuctionPriceDelegate> delegate) : delegate_(std::move(delegate)) {}

// addSlot calls this once both streams are subscribed. Until then contractPrice() and
// askingPrice() give null, though the receivers may already be forwarding records.
void VexoAuction::Slot::setup(std::shared_ptr<Domestic::ContractPriceWebSocket> contractPrice,
                              std::shared_ptr<Domestic::AskingPriceWebSocket> askingPrice) {
    std::lock_guard lock(mutex_);
    contractPrice_ = std::move(contractPrice);
    askingPrice_ = std::move(askingPrice);
}

void VexoAuction::Slot::cleanup() {
    std::shared_ptr<ContractPriceReceiver> contractPrice;
    std::shared_ptr<AskingPriceReceiver> askingPrice;
    {
        std::lock_guard lock(mutex_);
        contractPrice = contractPriceReceiver_;
        askingPrice = askingPriceReceiver_;
    }
    // Outside the slot's lock: a receiver may be forwarding and asking the slot at this moment.
    if (contractPrice) contractPrice->unlink();
    if (askingPrice) askingPrice->unlink();
}

std::shared_ptr<Domestic::ContractPriceWebSocket> VexoAuction::Slot::contractPrice() const {
    std::lock_guard lock(mutex_);
    return contractPrice_;
}
std::shared_ptr<Domestic::AskingPriceWebSocket> VexoAuction::Slot::askingPrice() const {
    std::lock_guard lock(mutex_);
    return askingPrice_;
}
std::shared_ptr<VexoAuctionPriceDelegate> VexoAuction::Slot::delegate() const {
    std::lock_guard lock(mutex_);
    // Null once the user has let the delegate go; the receivers then drop the record.
    return delegate_.lock();
}
std::shared_ptr<VexoAuction::ContractPriceReceiver> VexoAuction::Slot::contractPriceReceiver() const {
    std::lock_guard lock(mutex_);
    return contractPriceReceiver_;
}
std::shared_ptr<VexoAuction::AskingPriceReceiver> VexoAuction::Slot::askingPriceReceiver() const {
    std::lock_guard lock(mutex_);
    return askingPriceReceiver_;
}
void VexoAuction::Slot::setReceivers(std::shared_ptr<ContractPriceReceiver> contractPrice,
                                     std::shared_ptr<AskingPriceReceiver> askingPrice) {
    std::lock_guard lock(mutex_);
    contractPriceReceiver_ = std::move(contractPrice);
    askingPriceReceiver_ = std::move(askingPrice);
}

// The account is kept by reference and must outlive the manager.
VexoAuction::VexoAuction(VexoAccount& account, bool loggable) : loggable_(loggable), account_(account) {}

bool VexoAuction::loggedInIsMock() const {
    const auto isMock = account_.isMock();
    if (!isMock) throw GeneralError(GeneralError::Case::invalidAccessToken);
    return *isMock;
}

VexoWebSocketCredential VexoAuction::newCredential(bool isMock) {
    // The key is never printed: it goes into the credential only.
    return VexoWebSocketCredential{isMock, account_.accountNo(), account_.getApprovalKey()};
}

bool VexoAuction::startNotice(std::weak_ptr<VexoAutionNoticeDelegate> delegate) {
    // Checked first, so that without a login no key is asked for and no socket is made.
    const bool isMock = loggedInIsMock();
    auto socket = Domestic::ContractNoticeWebSocket::make(newCredential(isMock), account_.accountNo());
    auto receiver = std::make_shared<ContractNoticeReceiver>(std::move(delegate), weak_from_this());
    {
        // Stored before connecting, so stopNotice finds the socket even when connect throws or
        // subscribe answers false.
        std::lock_guard lock(mutex_);
        contractNotice_ = socket;
        contractNoticeReceiver_ = receiver;
    }
    // Set before the connection opens, so that the first notices already have a receiver.
    socket->setDelegate(receiver);
    socket->connect();
    return socket->subscribe();
}

bool VexoAuction::stopNotice() {
    auto socket = contractNotice();
    if (!socket) return false;
    // Unsubscribing needs the connection, so it comes before disconnect. Its answer is kept as the
    // result, and the delegate is cleared whatever that answer was.
    const bool stopped = socket->unsubscribe();
    socket->disconnect();
    if (auto receiver = contractNoticeReceiver()) receiver->clearDelegate();
    return stopped;
}

std::shared_ptr<VexoAuction::Slot> VexoAuction::addSlot(const std::string& productNo,
                                                        std::weak_ptr<VexoAuctionPriceDelegate> delegate) {
    const bool isMock = loggedInIsMock();
    auto slot = std::make_shared<Slot>(std::move(delegate));
    // The receivers need the finished slot, so it is made first and given them afterwards. The
    // weak link to the manager is empty unless a shared_ptr owns it, and the receivers would then
    // drop every record.
    auto askingReceiver = std::make_shared<AskingPriceReceiver>(slot, weak_from_this());
    auto contractReceiver = std::make_shared<ContractPriceReceiver>(slot, weak_from_this());
    // From here the slot and its receivers hold each other, so each failing path below has to call
    // cleanup.
    slot->setReceivers(contractReceiver, askingReceiver);
    try {
        // Turns a refused subscription into an exception, so that it takes the same way out as a
        // failing connect.
        const auto subscribed = [](Domestic::AuthWebSocket& socket) {
            socket.connect();
            if (!socket.subscribe()) throw GeneralError(GeneralError::Case::cannotSubscribeWebSocket);
        };
        auto contractPrice = Domestic::ContractPriceWebSocket::make(newCredential(isMock), productNo);
        contractPrice->setDelegate(contractReceiver);
        subscribed(*contractPrice);
        // The second key is asked for only after the first stream is subscribed; a refusal of the
        // first ends the work before this.
        auto askingPrice = Domestic::AskingPriceWebSocket::make(newCredential(isMock), productNo);
        askingPrice->setDelegate(askingReceiver);
        subscribed(*askingPrice);
        slot->setup(std::move(contractPrice), std::move(askingPrice));
    } catch (...) {
        // A slot that is not added forwards nothing, and its receivers let it go.
        slot->cleanup();
        throw;
    }
    // Locked only for the insertion, so other callers do not wait for the network calls above. A
    // product already present is not looked for: adding it twice gives two slots, and getSlot and
    // removeSlot take the one inserted first.
    std::lock_guard lock(mutex_);
    slots_.push_back(slot);
    return slot;
}

// The caller must hold the manager's mutex while calling and for as long as it uses the iterator.
// Each slot's own mutex is taken inside it; slot code does not take the manager's, so this order
// cannot deadlock.
std::vector<std::shared_ptr<VexoAuction::Slot>>::const_iterator VexoAuction::findSlot(const std::string& productNo) const {
    return std::find_if(slots_.begin(), slots_.end(), [&](const auto& slot) {
        const auto socket = slot->contractPrice();
        return socket && socket->productCode() == productNo;
    });
}

std::shared_ptr<VexoAuction::Slot> VexoAuction::getSlot(const std::string& productNo) const {
    std::lock_guard lock(mutex_);
    const auto found = findSlot(productNo);
    return found == slots_.end() ? nullptr : *found;
}

bool VexoAuction::removeSlot(const std::string& productNo) {
    std::shared_ptr<Slot> removed;
    {
        std::lock_guard lock(mutex_);
        const auto found = findSlot(productNo);
        if (found == slots_.end()) return false;
        // Copied before the erase, which drops the list's reference. The copy also keeps the slot
        // alive while cleanup makes the receivers let go of it.
        removed = *found;
        slots_.erase(found);
    }
    // Runs after the manager's mutex is released, so the receivers' locks are not taken under it.
    removed->cleanup();
    return true;
}

std::vector<std::shared_ptr<VexoAuction::Slot>> VexoAuction::slots() const {
    std::lock_guard lock(mutex_);
    // A copy of the list: slots added or removed later do not change it, but the slots themselves
    // are shared.
    return slots_;
}

std::shared_ptr<Domestic::ContractNoticeWebSocket> VexoAuction::contractNotice() const {
    std::lock_guard lock(mutex_);
    // Null until the first startNotice; after stopNotice it is still the stopped socket.
    return contractNotice_;
}

std::shared_ptr<VexoAuction::ContractNoticeReceiver> VexoAuction::contractNoticeReceiver() const {
    std::lock_guard lock(mutex_);
    return contractNoticeReceiver_;
}

} // namespace vexo

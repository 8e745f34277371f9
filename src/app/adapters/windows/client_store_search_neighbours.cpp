#include "app/adapters/windows/client_store_search_neighbours.h"

#include "app/adapters/windows/client_cash_shop_neighbours.h"

// The same connection as the cash shop's requests.
void ClientStoreSearchNeighbours::SendPacket(const uint8_t* bytes, int length) {
    ClientCashShopNeighbours().SendPacket(bytes, length);
}

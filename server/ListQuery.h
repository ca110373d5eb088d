// The list clauses of the API ("where", "where_less", "where_in", "order_by", paging, search)
// turned into SQL over a fixed set of columns, with every value bound.
#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

class ApiCall;

/// A column a client may name, and the SQL expression it stands for.
struct ListColumn {
    const char* name;
    const char* sql;
    bool isText = false;
};

/// A parsed list request. An unknown column, a malformed clause or a value of the wrong kind
/// ends the call with 400. In a clause "+" and a space both separate column and value.
class ListQuery {
public:
    ListQuery(const ApiCall& call, std::span<const ListColumn> columns, int defaultLimit,
              int maxLimit);

    /// " AND …" conditions, to append to a WHERE that already holds one.
    const std::string& Conditions() const { return conditions; }
    const std::vector<SqlValue>& Values() const { return values; }
    /// " ORDER BY …", ties broken by `idSql`.
    std::string OrderBy(const std::string& defaultOrder, const char* idSql) const;
    /// " LIMIT ? OFFSET ?" values appended to `values`.
    std::string Page(std::vector<SqlValue>& values) const;
    void Unlimit() { limit = -1; }

    /// The value of a "where" equality on this column, when the request has one.
    std::optional<std::string> Equality(const std::string& column) const;

private:
    const ListColumn& Column(const std::string& name) const;
    SqlValue Value(const ListColumn& column, const std::string& text) const;
    void AddWhere(const std::string& clause, const char* op);
    void AddWhereIn(const std::string& clause);
    void AddSearch(const std::string& field, const std::string& keyword);

    std::span<const ListColumn> columns;
    std::string conditions;
    std::vector<SqlValue> values;
    std::vector<std::pair<std::string, std::string>> equalities;
    std::string order;
    int limit;
    int64_t page = 1;
};

} // namespace palomir

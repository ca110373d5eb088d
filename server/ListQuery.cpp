/*
 * Turns the list clauses of a request's query string into pieces of SQL and the values bound to
 * them. The constructor does all the parsing and ends the call at the first bad clause, so a
 * finished object only hands out its pieces. Client text reaches the SQL only as a bound value,
 * while a column name is looked up in the caller's table and replaced by its expression there.
 * Conditions and values grow in step, so values must be bound in the order they were added, with
 * those of Page last.
 */
#include "server/ListQuery.h"

#include "server/ApiCall.h"

#include <sstream>

namespace palomir {

namespace {

constexpr size_t MAX_IN_VALUES = 1000;

// Empty parts survive: "a,,b" gives three parts and "a," gives two. getline yields nothing after a
// trailing separator, so that last empty part is added by hand. An empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// "column+value" or "column value": "+" often arrives decoded as a space.
std::pair<std::string, std::string> ColumnAndValue(const std::string& clause)
{
    // Only the first separator splits, so "name+Ann Lee" keeps the space inside its value.
    const auto at = clause.find_first_of("+ ");
    if (at == std::string::npos) {
        throw ApiError(400, "a clause needs a column and a value: " + clause);
    }
    return {clause.substr(0, at), clause.substr(at + 1)};
}

// Puts a backslash before LIKE's wildcards and before the backslash itself, so that a keyword
// matches literally: 50%_a becomes 50\%\_a. AddSearch must name the same character in its ESCAPE
// clause.
std::string EscapeLike(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

} // namespace

ListQuery::ListQuery(const ApiCall& call, std::span<const ListColumn> columns, int defaultLimit,
                     int maxLimit)
    : columns(columns), limit(defaultLimit)
{
    if (auto where = call.Query("where")) {
        for (const auto& clause : Split(*where, ',')) {
            AddWhere(clause, "=");
        }
    }
    if (auto less = call.Query("where_less")) {
        for (const auto& clause : Split(*less, ',')) {
            AddWhere(clause, "<=");
        }
    }
    if (auto in = call.Query("where_in")) {
        AddWhereIn(*in);
    }
    if (auto field = call.Query("field_search")) {
        AddSearch(*field, call.Query("keyword").value_or(""));
    }
    if (auto orderBy = call.Query("order_by")) {
        const auto [name, direction] = ColumnAndValue(*orderBy);
        const auto& column = Column(name);
        if (direction != "asc" && direction != "desc") {
            throw ApiError(400, "order must be asc or desc");
        }
        order = std::string(column.sql) + (direction == "asc" ? " ASC" : " DESC");
    }
    if (auto text = call.Query("limit")) {
        const auto value = ParseInt(*text);
        if (!value || *value < 1) {
            throw ApiError(400, "limit must be a positive whole number");
        }
        // A limit above the maximum is lowered, not refused: with a maximum of 100, a request for
        // 500 gets 100.
        limit = static_cast<int>(std::min<int64_t>(*value, maxLimit));
    }
    if (auto text = call.Query("page")) {
        const auto value = ParseInt(*text);
        if (!value || *value < 1) {
            throw ApiError(400, "pages count from 1");
        }
        page = *value;
    }
}

const ListColumn& ListQuery::Column(const std::string& name) const
{
    for (const auto& column : columns) {
        if (name == column.name) {
            return column;
        }
    }
    throw ApiError(400, "unknown column: " + name);
}

SqlValue ListQuery::Value(const ListColumn& column, const std::string& text) const
{
    if (column.isText) {
        return text;
    }
    const auto number = ParseInt(text);
    if (!number) {
        throw ApiError(400, std::string("\"") + column.name + "\" takes a whole number");
    }
    return *number;
}

void ListQuery::AddWhere(const std::string& clause, const char* op)
{
    const auto [name, text] = ColumnAndValue(clause);
    const auto& column = Column(name);
    values.push_back(Value(column, text));
    conditions += std::string(" AND ") + column.sql + " " + op + " ?";
    if (std::string_view(op) == "=") {
        equalities.emplace_back(name, text);
    }
}

// Takes one column and a comma list, skipping empty items: "id+3,,5" becomes "id IN (?, ?)" with 3
// and 5 bound. A column without a list is valid too and selects no rows.
void ListQuery::AddWhereIn(const std::string& clause)
{
    const auto at = clause.find_first_of("+ ");
    const auto name = clause.substr(0, at);
    const auto list = at == std::string::npos ? std::string() : clause.substr(at + 1);
    const auto& column = Column(name);
    std::string placeholders;
    size_t count = 0;
    for (const auto& item : Split(list, ',')) {
        if (item.empty()) {
            continue;
        }
        if (++count > MAX_IN_VALUES) {
            throw ApiError(400, "too many values in where_in");
        }
        values.push_back(Value(column, item));
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    // An empty list matches nothing.
    conditions += placeholders.empty()
                      ? std::string(" AND 0")
                      : std::string(" AND ") + column.sql + " IN (" + placeholders + ")";
}

void ListQuery::AddSearch(const std::string& field, const std::string& keyword)
{
    const auto& column = Column(field);
    if (!column.isText) {
        throw ApiError(400, "only text can be searched");
    }
    conditions += std::string(" AND ") + column.sql + " LIKE ? ESCAPE '\\'";
    values.push_back("%" + EscapeLike(keyword) + "%");
}

// The tie-breaker runs in the direction of the chosen order, read from its ending: "name DESC"
// with "id" gives " ORDER BY name DESC, id DESC". A descending default must therefore end in
// "DESC", in capitals.
std::string ListQuery::OrderBy(const std::string& defaultOrder, const char* idSql) const
{
    const auto& chosen = order.empty() ? defaultOrder : order;
    const bool descending = chosen.ends_with("DESC");
    return " ORDER BY " + chosen + ", " + idSql + (descending ? " DESC" : " ASC");
}

std::string ListQuery::Page(std::vector<SqlValue>& pageValues) const
{
    // After Unlimit there are no placeholders, so no values may be appended either.
    if (limit < 0) {
        return {};
    }
    pageValues.push_back(int64_t{limit});
    constexpr int64_t MAX_PAGE = 1'000'000'000;
    // Page 3 at 20 a page skips 40 rows. Capping the page before multiplying keeps the product
    // within 64 bits.
    pageValues.push_back((std::min(page, MAX_PAGE) - 1) * limit);
    return " LIMIT ? OFFSET ?";
}

// Returns the text as it was sent, from the first matching clause. "where_less" and "where_in" do
// not count.
std::optional<std::string> ListQuery::Equality(const std::string& column) const
{
    for (const auto& [name, value] : equalities) {
        if (name == column) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace palomir

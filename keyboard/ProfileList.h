#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Profiles in creation order; owns them. A profile given a new name keeps its place.
template <class TProfile> class CProfileList
{
public:
    CProfileList() = default;
    CProfileList(const CProfileList&) = delete;
    CProfileList& operator=(const CProfileList&) = delete;
    ~CProfileList() { DeleteAllProfiles(); }

protected:
    UINT ProfileCount() const { return static_cast<UINT>(m_profiles.size()); }
    TProfile* ProfileAt(UINT index) const { return index < m_profiles.size() ? m_profiles[index].get() : nullptr; }
    int IndexOfProfile(const TProfile* profile) const
    {
        auto it = std::find_if(m_profiles.begin(), m_profiles.end(),
                               [profile](const std::unique_ptr<TProfile>& owned) { return owned.get() == profile; });
        return it == m_profiles.end() ? -1 : static_cast<int>(it - m_profiles.begin());
    }
    TProfile* AppendProfile(std::unique_ptr<TProfile> profile)
    {
        m_profiles.push_back(std::move(profile));
        return m_profiles.back().get();
    }
    // Puts profile in the place of the one at index and hands that one back.
    std::unique_ptr<TProfile> ReplaceProfile(int index, std::unique_ptr<TProfile> profile)
    {
        std::swap(m_profiles[index], profile);
        return profile;
    }
    void RemoveProfile(int index) { m_profiles.erase(m_profiles.begin() + index); }
    // Deletes every profile, last first.
    void DeleteAllProfiles()
    {
        while (!m_profiles.empty())
            m_profiles.pop_back();
    }

private:
    std::vector<std::unique_ptr<TProfile>> m_profiles;
};

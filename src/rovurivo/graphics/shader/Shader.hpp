#pragma once
// One GLSL program with the vertex attributes and float uniforms the engine feeds it.
//
// Three standard attributes are interleaved per vertex (position, texture coordinate, colour);
// custom float attributes are written as blocks after the interleaved data, their values taken
// cyclically from a caller-given list. Float uniforms are sent on every bind.
//
// The program is compiled and linked on first use (the first bind), so shaders and the graphics
// that hold them can be made before a GL context exists. Compile and link status are not acted
// upon: a broken program simply draws nothing (a debug build prints the info logs).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamic/Object.hpp"
#include "platform/gl/GLObject.hpp"

namespace rovurivo::graphics::hardware {
class DrawCommand;
class RenderBuffer;
}  // namespace rovurivo::graphics::hardware

namespace rovurivo::graphics::shader {

class Shader;

/// One vertex attribute of a shader: its GLSL name, its location in the shader's program and,
/// for custom attributes, the per-vertex values and the position of the last value read.
class Attribute {
public:
    explicit Attribute(Shader* parent) : parent(parent) {}

    std::int32_t index = -1;
    std::int32_t valuesPerElement = 0;
    Shader* parent;

    const std::optional<std::string>& get_name() const { return _name; }
    // Stores the name and resolves it in the parent's program (once that program exists).
    const std::string& set_name(const std::string& name);

    const std::vector<double>& get_data() const { return _data; }
    // Replaces the values; the next value read is the first one.
    void set_data(std::vector<double>&& values);
    void set_data(const std::vector<double>& values);

    std::int32_t get_dataPos() const { return _dataPos; }
    // A value of 0 or more wraps modulo the data length (when there is data).
    std::int32_t set_dataPos(std::int32_t pos);

    bool get_isEnabled() const { return _name.has_value() && index != -1; }

    // Resolves the location again in the parent's current program and restarts the values.
    void rebind();

    // The next value of the cyclic read: advances the read position, wrapping, and returns the
    // value there. An empty list yields 0 without moving.
    double nextValue();

private:
    std::optional<std::string> _name;
    std::vector<double> _data;
    std::int32_t _dataPos = -1;
};

// Shared by reference between graphics and draw commands; made with std::make_shared.
class Shader : public dynamic::Object {
public:
    Shader(std::string vertexSource, std::string fragmentSource);
    ~Shader() override = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    platform::gl::ProgramObject glProgram;  // deleted with the shader, or when rebuilt
    std::string vertexSource;
    std::string fragmentSource;
    std::int32_t id;
    Attribute position{this};
    Attribute texCoord{this};
    Attribute color{this};
    std::vector<std::string> attributeNames;
    std::unordered_map<std::string, std::unique_ptr<Attribute>> attributes;
    std::unordered_map<std::string, platform::gl::Location> uniformIndices;
    std::vector<std::string> uniformNames;
    std::unordered_map<std::string, double> uniformValues;

    // The id the next shader receives; unique across every shader class.
    static std::int32_t& idSeq();

    // Compiles both sources and links them; resolves every attribute in the new program.
    virtual void build();
    // Builds the program anew when it does not name a program of the current context.
    void ensureBuilt();
    // The sources the program is compiled from: vertexSource and fragmentSource, unless a
    // subclass knows a source that computes the same values faster.
    virtual const std::string& compiledVertexSource() const { return vertexSource; }
    virtual const std::string& compiledFragmentSource() const { return fragmentSource; }
    // Binds, in place of bind(), a program that draws what the own one draws when every vertex
    // colour is opaque white, with the same attribute locations: makes it current (building the
    // own program first when it does not exist yet), sends it the matrix and enables the
    // position and texture coordinate arrays. Says whether there is one (none by default);
    // when not, nothing is bound and the caller binds the own program.
    virtual bool bindUntinted(const float* matrix) { return false; }
    // Whether bindUntinted binds a program, as far as the shader's sources, attributes and
    // uniforms tell without GL: its draw commands then keep quads of opaque white without their
    // colour words (hardware::QuadLayout). Only a guess for speed: a command is drawn right
    // whichever program draws it.
    virtual bool hasUntinted() const { return false; }
    // Makes the program current (building it first when it does not exist yet), sends the float
    // uniforms and enables the attribute arrays.
    virtual void bind();
    void unbind();
    // Writes the command's vertices into the buffer, uploads them and points the attributes.
    // True when they went as four records a quad, to be drawn through the buffer's quad indices
    // (see RenderBuffer); false when they are three records a triangle.
    // `colour` false: the program bound reads no colour (bindUntinted), and the records are
    // written without the colour word, whether or not this shader's own program has one.
    bool prepare(hardware::DrawCommand& drawCommand, hardware::RenderBuffer& buffer, bool colour = true);
    // Points the attributes at a stream of nbTriangles triangles' records, starting `base`
    // bytes into the buffer; `colour` as prepare's.
    void setAttributePointers(std::int32_t nbTriangles, std::uintptr_t base = 0, bool colour = true);
    // The bytes of one vertex record: position, texture coordinates where the program has
    // them, and the colour word where it has it and `colour` is true.
    std::int32_t recordBytes(bool colour = true) const;
    // A compiled shader object of the current context.
    platform::gl::ShaderObject compile(platform::gl::Enum type, const std::string& source);
    // A program of the current context linked from the two sources, with each of `fixed` at
    // that attribute's location in this shader's program (bound before the link).
    platform::gl::ProgramObject link(const std::string& vertex, const std::string& fragment,
                                     std::initializer_list<const Attribute*> fixed = {});
    // Forgets the cached uniform locations. Custom attributes stay registered, so a rebuilt
    // program resolves them again.
    void destroy();

    void setUniform(const std::string& name, double value);
    platform::gl::Location uniformIndex(const std::string& name);
    platform::gl::Location attributeIndex(const std::string& name);
    // Registers the attribute on first use. Values given by reference are copied into the
    // attribute's own storage, which a graphic that sets them every frame then reuses.
    // Throws std::invalid_argument for values per element outside 1 to 4, registering nothing.
    void setVertexAttribData(const std::string& name, std::vector<double>&& values, std::int32_t valuesPerElement);
    void setVertexAttribData(const std::string& name, const std::vector<double>& values, std::int32_t valuesPerElement);
    // Throws std::runtime_error for an unknown name or a value count that is not a whole
    // multiple of the attribute's values per element; the attribute is then unchanged.
    void appendVertexAttribData(const std::string& name, const std::vector<double>& values);

    std::int32_t get_floatsPerVertex() const;
    bool get_hasAttributes() const { return !attributeNames.empty(); }

private:
    // The enabled custom attributes of the command being prepared; reused between draws.
    static std::vector<Attribute*>& _customScratch();
    void logBuildDiagnostics(platform::gl::Handle vs, platform::gl::Handle fs, platform::gl::Handle program);
    // The custom attribute of that name, registered (and resolved) on first use.
    Attribute& customAttribute(const std::string& name);
};

}  // namespace rovurivo::graphics::shader
